/*
 * Sends a pooled trail from a start point to each non-null bubble, aimed at where that bubble
 * stands when the call is made.
 */
#include "board/boosters/ColourTrails.h"

#include "board/model/Bubble.h"
#include "board/model/FxPool.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

void ColourTrails::fly(FxPool& fx, engine::Vec3 from, const std::vector<Bubble*>& bubbles) {
  for (const Bubble* b : bubbles) {
    if (!b) continue;
    engine::GameObject* trail = FxPool::spawnAt(fx.ColorBombTrailBubblePool.get(), from);
    // A spawn that yields null just leaves that bubble without a trail.
    if (trail) engine::tween::moveTo(trail->transform(), b->worldPosition(), kSeconds);
  }
}
