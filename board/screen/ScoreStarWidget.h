#pragma once
// One of the three star markers along the score bar: an image showing its
// on or off sprite. It shows the off sprite from its creation.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

class ScoreStarWidget : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> Image;
  engine::SpritePtr OnSprite;
  engine::SpritePtr OffSprite;

  void Activate() { show(OnSprite); }
  void Deactivate() { show(OffSprite); }
  bool isOn() const { return Image && OnSprite && Image->sprite == OnSprite; }

 protected:
  void awake() override { Deactivate(); }

 private:
  void show(const engine::SpritePtr& s) {
    if (engine::ui::Image* img = Image.get()) img->sprite = s;
  }
};
