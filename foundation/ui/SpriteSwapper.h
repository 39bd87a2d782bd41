#pragma once
// SpriteSwapper: flips its image between an enabled and a disabled sprite.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine::ui {
class Image;
}

class SpriteSwapper : public engine::Component {
 public:
  engine::SpritePtr enabledSprite;
  engine::SpritePtr disabledSprite;

  /// The disabled sprite when the enabled one shows, else the enabled one.
  void SwapSprite();
  void SetEnabled(bool flag);

 protected:
  void awake() override;

 private:
  engine::Ref<engine::ui::Image> image;
};
