/*
 * Drives the sprite frame by frame from one clock: onEnable resets the clock and path, and update
 * first scales the sprite, then advances the path once 0.3 s have passed. Without a sprite, update
 * does nothing.
 */
#pragma once
// The collected recipe's flight to the goal counter: grow to 1.5 in 0.3 s,
// then (2, −0.25) → (2, 4.35) in 0.7 s while shrinking to 0.5.
#include "board/model/PathMotion.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class CollectableAnimation : public engine::Component {
 public:
  engine::Ref<engine::GameObject> animSprite;

 protected:
  void onEnable() override {
    elapsed_ = 0;
    if (auto* a = animSprite.get()) {
      a->transform().localPosition = {};
      a->setActive(false);
      a->setActive(true);
    }
    path_ = PathMotion{{{2, -0.25f, 0}, {2, 4.35f, 0}}, 0.7f, 0};
  }
  void update(float dt) override {
    auto* a = animSprite.get();
    if (!a || !path_.running()) return;
    elapsed_ += dt;
    auto& t = a->transform();
    if (elapsed_ < 0.3f) {
      const float s = engine::math::lerp(1.f, 1.5f, elapsed_ / 0.3f);
      t.localScale = {s, s, 1};
      return;
    }
    bool done = false;
    t.setPosition(path_.advance(dt, &done));
    // The shrink runs over the same 0.7 s as the path: at 0.65 s the ratio is 0.5 and the scale
    // 1.0.
    const float s = engine::math::lerp(1.5f, 0.5f, engine::math::clamp01((elapsed_ - 0.3f) / 0.7f));
    t.localScale = {s, s, 1};
  }

 private:
  PathMotion path_;
  float elapsed_ = 0;
};
