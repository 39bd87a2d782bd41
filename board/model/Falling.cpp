/*
 * Flies a bubble that has left its cell, either down the board or, for a collectable, up to the
 * goal counter. Fall chooses the flight, switches off the colliders and sets the path and timers;
 * update then advances them each frame while falling_ is set. onEnable clears that flag and puts
 * back the sprite, alpha and collider, so a reused bubble starts visible and at rest.
 */
#include "board/model/Falling.h"

#include "board/model/BlockerFlyingBubble.h"
#include "board/model/CollectableBubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/PoolReturn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

void Falling::awake() {
  if (auto* first = gameObject().child(0)) spriteRenderer = first->getComponent<engine::SpriteRenderer>();
  circleCollider = getComponent<engine::CircleCollider2D>();
  bubble = getComponent<::Bubble>();
  collectableBubble = getComponent<CollectableBubble>();
  collectable = collectableBubble.get() != nullptr;
}

void Falling::onEnable() {
  if (collectable) {
    if (auto* sr = spriteRenderer.get()) sr->setEnabled(true);
    if (auto* a = animSprite.get()) a->setActive(false);
  }
  if (auto* sr = spriteRenderer.get()) sr->setAlpha(1);
  if (auto* c = circleCollider.get()) c->setEnabled(true);
  falling_ = false;
  drop_ = {};
}

// The third point is clamped so that it stays on the board: from x = -3 with r = 1.2 it would be
// -4.2 and becomes -3.5.
std::vector<engine::Vec3> Falling::dropPath(engine::Vec3 from, float r, float u) {
  return {from, from, {engine::math::clamp(from.x - r, -3.5f, 3.5f), -0.5f, 0}, {r, u, 0}, {0, -2, 0}};
}

void Falling::Fall(Level& /*level*/) {
  Bubble* b = bubble.get();
  // Returns before falling_ is set, so update leaves a winged bubble alone and no pool return is
  // timed here.
  if (b && b->isFlyingBubble) {
    if (auto* w = b->wings.get()) {
      w->enableFlyToNewLocation();
      return;
    }
  }
  if (collectable) {
    if (auto* sr = spriteRenderer.get()) sr->setEnabled(false);
    if (auto* a = animSprite.get()) a->setActive(true);
  }
  if (auto* c = circleCollider.get()) c->setEnabled(false);
  if (b) b->SetColliderEnabled(false);

  const engine::Vec3 from = transform().position();
  elapsed_ = 0;
  falling_ = true;
  if (collectable) {
    // Growing for 0.3 s and flying for 0.7 s together fill the 1 s before the pool return.
    growSeconds_ = 0.3f;
    scaleFrom_ = transform().localScale.x;
    drop_ = PathMotion{{from, {2, -0.25f, 0}, {2, 4.35f, 0}}, 0.7f, 0};
  } else {
    auto& rng = runtime().service<engine::Random>();
    const float r = rng.range(-1.5f, 1.5f);
    const float u = rng.range(-1.25f, -0.75f);
    growSeconds_ = 0;
    drop_ = PathMotion{dropPath(from, r, u), 1.f, 0};
  }

  if (!gameObject().activeInHierarchy()) return;
  if (auto* cb = dynamic_cast<ColorBubble*>(b); cb && cb->CoverType != CoverType::None) {
    // Cleared along with handing back child 1, so the bubble no longer claims a cover it has given
    // up.
    cb->CoverType = CoverType::None;
    returnToPool(gameObject().child(1));
  }
  invoke(1.f, [this] { returnToPool(&gameObject()); });
}

// Stand-in for the tween sequences: grow, then follow the path; fade late in a drop.
void Falling::update(float dt) {
  if (!falling_) return;
  elapsed_ += dt;
  auto& t = transform();
  // The return holds the path still until growth ends. From scale 1, the scale at 0.15 s is 1.25.
  if (elapsed_ < growSeconds_) {
    const float s = engine::math::lerp(scaleFrom_, 1.5f, elapsed_ / growSeconds_);
    t.localScale = {s, s, 1};
    return;
  }
  if (drop_.running()) {
    bool done = false;
    t.setPosition(drop_.advance(dt, &done));
    if (collectable) {
      const float k = engine::math::clamp01((elapsed_ - growSeconds_) / 0.7f);
      const float s = engine::math::lerp(1.5f, 0.5f, k);
      t.localScale = {s, s, 1};
    }
  }
  // The fade takes the last 0.2 s: at 0.9 s alpha is 0.5.
  if (!collectable)
    if (auto* sr = spriteRenderer.get(); sr && elapsed_ > 0.8f) sr->setAlpha(1 - engine::math::clamp01((elapsed_ - 0.8f) / 0.2f));
}
