/*
 * Fits a background image and two other objects to the screen once, at creation; a later change of
 * screen size is not followed.
 */
#include "foundation/ui/ImageAspectMaintainer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/WidgetGeometry.h"

// One fit supplies all the sizes and scales; a reference left empty is simply skipped.
void ImageAspectMaintainer::awake() {
  const engine::Vec2 screen = runtime().service<engine::Screen>().size();
  const widget_geometry::AspectFit fit = widget_geometry::aspectFit(screen, aspectRatio);
  if (auto* r = RTImage.get()) {
    r->setSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, fit.imageSize.x);
    r->setSizeWithCurrentAnchors(engine::ui::Axis::Vertical, fit.imageSize.y);
  }
  if (auto* b = GOBottom.get()) b->transform().localScale = fit.bottomScale;
  if (auto* t = GOText.get()) t->transform().localScale = fit.textScale;
}
