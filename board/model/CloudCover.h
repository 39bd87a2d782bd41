#pragma once
// A cloud hides its bubble until a shot lands beside it.
#include <memory>

#include "board/model/BubbleCover.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

class CloudCover : public BubbleCover {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::SpritePtr originalSprite;

 protected:
  void awake() override {
    spriteRenderer = gameObject().getComponentInChildren<engine::SpriteRenderer>(true);
    if (auto* sr = spriteRenderer.get()) originalSprite = sr->sprite;
  }
  /// Back in the pool: original sprite, sorting order 2.
  void onDisable() override {
    if (auto* sr = spriteRenderer.get()) {
      sr->sprite = originalSprite;
      sr->sortingOrder = 2;
    }
  }
};
