#include "board/model/Falling.h"

#include "board/model/BlockerFlyingBubble.h"
#include "board/model/CollectableBubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/PoolReturn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

void Falling::awake() {
  if (auto* first = gameObject().child(0)) spriteRenderer = first->getComponent<engine::SpriteRenderer>();
  circleCollider = getComponent<engine::CircleCollider2D>();
  bubble = getComponent<::Bubble>();
  collectableBubble = getComponent<CollectableBubble>();
  collectable = collectableBubble.get() != nullptr;
  restScale_ = transform().localScale;
}

void Falling::onEnable() {
  if (collectable) {
    if (auto* sr = spriteRenderer.get()) sr->setEnabled(true);
    if (auto* a = animSprite.get()) a->setActive(false);
  }
  if (auto* sr = spriteRenderer.get()) sr->setAlpha(1);
  if (auto* c = circleCollider.get()) c->setEnabled(true);
  transform().localScale = restScale_;  // a collectable's flight ends shrunk
}

std::vector<engine::Vec3> Falling::dropPath(engine::Vec3 from, float r, float u) {
  return {from, from, {engine::math::clamp(from.x - r, -3.5f, 3.5f), -0.5f, 0}, {r, u, 0}, {0, -2, 0}};
}

void Falling::Fall(Level& /*level*/) {
  Bubble* b = bubble.get();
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

  namespace tw = engine::tween;
  auto& t = transform();
  const engine::Vec3 from = t.position();
  if (collectable) {
    tw::sequence(gameObject())
        .append(tw::scaleTo(t, 1.5f, 0.3f))
        .append(tw::pathTo(t, {from, {2, -0.25f, 0}, kCollectTarget}, 0.7f))
        .join(tw::scaleTo(t, 0.5f, 0.7f));
  } else {
    auto& rng = runtime().service<engine::Random>();
    const float r = rng.range(-1.5f, 1.5f);
    const float u = rng.range(-1.25f, -0.75f);
    auto drop = tw::sequence(gameObject()).append(tw::pathTo(t, dropPath(from, r, u), 1.f).setEase(tw::Ease::Linear));
    if (auto* sr = spriteRenderer.get()) {
      engine::Ref<engine::SpriteRenderer> fade(sr);
      drop.insert(0.8f, tw::to<float>(
                            *sr, [fade] { return fade ? fade->color.a : 0.f; },
                            [fade](float a) {
                              if (auto* f = fade.get()) f->setAlpha(a);
                            },
                            0.f, 0.2f));
    }
  }

  if (!gameObject().activeInHierarchy()) return;
  if (auto* cb = dynamic_cast<ColorBubble*>(b); cb && cb->CoverType != CoverType::None) {
    cb->CoverType = CoverType::None;
    returnToPool(gameObject().child(1));
  }
  invoke(1.f, [this] {
    // The drop ends with the wait: finish it before the bubble goes back.
    if (auto* tweens = runtime().findService<engine::tween::TweenManager>()) tweens->killTweensOf(gameObject(), true);
    returnToPool(&gameObject());
  });
}

void Falling::onDisable() { stopTweensOf(gameObject()); }
