/*
 * Switches a tab between its two looks, remembering the choice even when the image or label is not
 * set.
 */
#include "foundation/ui/ButtonTab.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ButtonTab::setSelected(bool on) {
  _selected = on;
  if (auto* img = imgButton.get()) img->sprite = on ? refSelected : refUnselected;
  if (auto* t = txtTab.get()) t->color = on ? engine::Color::white() : kUnselectedTextColor;
}
