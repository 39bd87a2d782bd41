/*
 * Finds its image once in awake, and both methods then write a sprite to it or do nothing without
 * one.
 */
#include "foundation/ui/SpriteSwapper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void SpriteSwapper::awake() { image = engine::Ref<engine::ui::Image>(getComponent<engine::ui::Image>()); }

void SpriteSwapper::SwapSprite() {
  if (auto* img = image.get()) img->sprite = img->sprite == enabledSprite ? disabledSprite : enabledSprite;
}

void SpriteSwapper::SetEnabled(bool flag) {
  if (auto* img = image.get()) img->sprite = flag ? enabledSprite : disabledSprite;
}
