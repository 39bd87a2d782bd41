/*
 * Plays the flight as one tween sequence of about 1 s tied to this object, and stops that object's
 * tweens on disable so none keeps running in the pool.
 */
#include "board/model/CollectableAnimation.h"

#include "board/model/Falling.h"
#include "board/model/PoolReturn.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

void CollectableAnimation::onEnable() {
  namespace tw = engine::tween;
  engine::GameObject* a = animSprite.get();
  if (!a) return;
  a->transform().localPosition = {};
  a->setActive(false);
  // The callback runs later, so it asks the Ref for the sprite again and skips a missing one.
  engine::Ref<engine::GameObject> sprite(a);
  tw::PathOptions straight;
  straight.type = tw::PathType::Linear;
  tw::sequence(gameObject())
      .appendCallback([sprite] {
        if (auto* s = sprite.get()) s->setActive(true);
      })
      .append(tw::scaleTo(a->transform(), 1.5f, 0.3f))
      .append(tw::pathTo(a->transform(), {{2, -0.25f, 0}, Falling::kCollectTarget}, 0.7f, straight))
      .join(tw::scaleTo(a->transform(), 0.5f, 0.7f));
}

void CollectableAnimation::onDisable() { stopTweensOf(gameObject()); }
