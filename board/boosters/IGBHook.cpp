/*
 * Animates a thrown hook and its rope in step with a flight run elsewhere. PathVector swaps the
 * standing hook for the still one and lays the rope, update keeps the rope's free end on the
 * moving object, and runAnim reads the rope's two points to turn the hook for the pull. Enabling
 * puts the launcher look back, so a pooled hook can be thrown again.
 */
#include "board/boosters/IGBHook.h"

#include <algorithm>
#include <cmath>

#include "board/model/BoardSounds.h"
#include "board/model/PoolReturn.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace tw = engine::tween;

namespace {
constexpr float kDegrees = 57.29578f;

/// asin(x / length), radians; 0 for a rope of no length.
float ropeAsin(float x, float length) {
  // Written as a negation so that a NaN length also ends here, not just zero.
  if (!(length > 0)) return 0;
  // Rounding can push the ratio slightly past 1, where asin would give NaN.
  return std::asin(std::clamp(x / length, -1.f, 1.f));
}
}  // namespace

// From (0, 0) to (3, 4) the length is 5 and asin(0.6) is about 36.87°, so the result is about
// −66.87.
float IGBHook::throwAngleDegrees(engine::Vec3 s, engine::Vec3 t) {
  return -(ropeAsin(t.x - s.x, engine::Vec3::distance(t, s)) * kDegrees + 30);
}

// Without the extra 30 of the throw: the same points (0, 0) and (3, 4) give about −36.87.
float IGBHook::pullAngleDegrees(engine::Vec3 p0, engine::Vec3 p1) {
  return -ropeAsin(p1.x - p0.x, engine::Vec3::distance(p1, p0)) * kDegrees;
}

void IGBHook::onCreated() {
  line = gameObject().getComponentInChildren<engine::LineRenderer>(true);
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    engine::GameObject* child = gameObject().child(i);
    if (child->name() == "art") animatedHook = child;
    if (child->name() == "hook") sprite = child;
  }
}

void IGBHook::onEnabled() {
  if (auto* rope = line.get()) rope->setEnabled(false);
  if (auto* s = sprite.get()) s->setActive(false);
  if (auto* a = animatedHook.get()) a->setActive(true);
}

void IGBHook::update(float) {
  // points[0] is left alone, so the rope stays anchored where the throw began.
  if (auto* rope = line.get(); rope && rope->enabled() && rope->points.size() >= 2) rope->points[1] = worldPosition();
}

void IGBHook::PathVector(const std::vector<engine::Vec3>& points) {
  if (auto* s = sprite.get()) {
    s->transform().localPosition = {};
    s->setActive(true);
  }
  if (auto* a = animatedHook.get()) a->setActive(false);
  // With fewer than two points there is no direction to turn to, yet the rope is still laid and
  // the path stored.
  if (points.size() >= 2)
    if (auto* s = sprite.get()) tw::localRotateTo(s->transform(), throwAngleDegrees(points[0], points[1]), 0.1f);
  if (auto* rope = line.get()) {
    // Both ends start at the hook, giving a rope of no length that update then stretches.
    rope->setPositions({worldPosition(), worldPosition()});
    rope->setEnabled(true);
  }
  path = points;
}

void IGBHook::runAnim() {
  engine::GameObject* s = sprite.get();
  auto* rope = line.get();
  if (!s) return;
  // The angle comes from the rope as it now lies, not from the stored path; without a usable rope
  // the hook turns upright.
  const float angle = rope && rope->points.size() >= 2 ? pullAngleDegrees(rope->points[0], rope->points[1]) : 0.f;
  engine::Ref<IGBHook> self(this);
  tw::sequence(*s)
      .append(tw::localRotateTo(s->transform(), angle, 0.1f))
      .appendCallback([self] {
        if (IGBHook* h = self.get()) BoardSounds::Play(h->runtime(), "Whoosh1");
      })
      .append(tw::localMoveY(s->transform(), -0.25f, 0.05f));
}

void IGBHook::destroyPostAnimation() { startRoutine(returnNextFrame()); }

engine::Routine IGBHook::returnNextFrame() {
  co_await engine::NextFrame{};
  returnToPool(&gameObject());
}
