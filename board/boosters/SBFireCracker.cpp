/*
 * Chooses random targets, launches the rockets and returns the targets, all within one Resolve
 * call. Each rocket follows a curve through start, middle and target; the middle comes from two
 * equal circles around start and target, kept near the screen. The geometry functions are static
 * and use only their arguments, while AnimateFireCrackers supplies screen size, radius and random
 * draws.
 */
#include "board/boosters/SBFireCracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/boosters/BlastTargets.h"
#include "board/model/BoardSounds.h"
#include "board/model/Level.h"
#include "board/model/PoolReturn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/events/AnimationConstants.h"

namespace tw = engine::tween;

float SBFireCracker::flightSeconds() { return AnimationConstants::fireCrackerFlyDuration; }

void SBFireCracker::onCreated() {
  rockets.clear();
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    engine::GameObject* child = gameObject().child(i);
    if (child->name() == "art") GOSpriteRenderer = child;
    // Child order fixes the rocket's index, and with it the target it flies to.
    if (child->name() == "rocket") rockets.emplace_back(child);
  }
}

void SBFireCracker::onEnabled() {
  SpecialBubble::onEnabled();
  if (auto* sprite = GOSpriteRenderer.get()) sprite->setActive(true);
  for (auto& r : rockets)
    if (engine::GameObject* rocket = r.get()) {
      // Stopped before the reset, or a flight still running would move the rocket away from the
      // origin again.
      stopTweensOf(*rocket);
      rocket->transform().localPosition = {};
      rocket->setActive(false);
    }
}

std::vector<Bubble*> SBFireCracker::Resolve(Level& level, Bubble*) {
  if (isResolved) return {};
  if (auto* sprite = GOSpriteRenderer.get()) sprite->setActive(false);
  isResolved = true;
  std::vector<Bubble*> candidates;
  for (Bubble* b : BlastTargets::present(level))
    if (b != this && b->isVisible() && !b->IsBeingDestroyed) candidates.push_back(b);
  auto& rng = runtime().service<engine::Random>();
  std::vector<Bubble*> targets;
  const std::size_t k = std::min<std::size_t>(3, candidates.size());
  // Each pick is erased from the candidates, which keeps the targets distinct. With no candidates
  // k is 0 and the generator is not asked for an index.
  while (targets.size() < k) {
    const int i = rng.next(static_cast<int>(candidates.size()));
    targets.push_back(candidates[static_cast<std::size_t>(i)]);
    candidates.erase(candidates.begin() + i);
  }
  // Launched before the cracker joins the list, so no rocket is aimed at the cracker itself.
  AnimateFireCrackers(targets);
  auto list = targets;
  list.push_back(this);
  return list;
}

int SBFireCracker::FindCircleCircleIntersections(float cx0, float cy0, float radius0, float cx1, float cy1,
                                                 float radius1, engine::Vec2& intersection1,
                                                 engine::Vec2& intersection2) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float dx = cx1 - cx0, dy = cy1 - cy0;
  const float D = std::sqrt(dx * dx + dy * dy);
  // The last test also keeps D above 0 for the divisions below.
  if (D > radius0 + radius1 || D < std::fabs(radius0 - radius1) || (D == 0 && radius0 == radius1)) {
    intersection1 = intersection2 = {nan, nan};
    return 0;
  }
  // a is the distance from the first centre to the chord, h half the chord. For centres (0, 0) and
  // (6, 0) with both radii 5, D is 6, a is 3 and h is 4, giving (3, -4) first and (3, 4) second.
  const float a = (D * D + radius0 * radius0 - radius1 * radius1) / (2 * D);
  // Rounding near a tangent can push the difference just below zero, where the root would be NaN.
  const float h = std::sqrt(std::max(0.f, radius0 * radius0 - a * a));
  const float fx = cx0 + a * dx / D, fy = cy0 + a * dy / D;
  intersection1 = {fx + h * dy / D, fy - h * dx / D};
  intersection2 = {fx - h * dy / D, fy + h * dx / D};
  return D == radius0 + radius1 ? 1 : 2;
}

engine::Vec3 SBFireCracker::rocketMiddle(engine::Vec3 s, engine::Vec3 t, float R, float X, float Y, int draw,
                                         engine::Vec2 fallback) {
  // Keeps the middle half a unit inside both sides: X = 2.8 gives -2.3 to 2.3. The limits mirror
  // around x = 0, so they suit a screen centred there.
  const float lo = 0.5f - X, hi = X - 0.5f;
  // On a screen under one unit wide lo exceeds hi, a range std::clamp does not accept, so x is
  // left alone.
  auto clampX = [&](float x) { return lo <= hi ? std::clamp(x, lo, hi) : x; };
  engine::Vec2 p1, p2;
  const int n = FindCircleCircleIntersections(s.x, s.y, R, t.x, t.y, R, p1, p2);
  if (n == 2) {
    const bool firstPreferred = draw % 2 != 0;
    const engine::Vec2 preferred = firstPreferred ? p1 : p2;
    const engine::Vec2 other = firstPreferred ? p2 : p1;
    engine::Vec2 m = preferred;
    // A preferred point this low gives way to the higher one: at y = -2 against 3, the other is
    // used.
    if (preferred.y <= -0.5f) m = preferred.y > other.y ? preferred : other;  // equal heights: the other one
    return {clampX(m.x), m.y, s.z};
  }
  if (n == 1) {
    const float yHi = Y - 1.5f;
    return {clampX(p1.x), -0.5f <= yHi ? std::clamp(p1.y, -0.5f, yHi) : p1.y, s.z};
  }
  // Spreads the middle over the allowed width and from y = -0.5 up to Y; with Y = 5, a draw of 0.5
  // gives 2.25.
  return {lo + (hi - lo) * fallback.x, -0.5f + (Y + 0.5f) * fallback.y, s.z};
}

void SBFireCracker::AnimateFireCrackers(const std::vector<Bubble*>& targets) {
  auto& rng = runtime().service<engine::Random>();
  // The screen's top-right corner in world units.
  float X = 2.8f, Y = 5.f;
  if (const engine::Camera* cam = engine::Camera::main()) {
    const engine::Vec2 size = cam->screenSize();
    const engine::Vec3 corner = cam->screenToWorld({size.x, 0});  // screen y points down
    X = corner.x;
    Y = corner.y;
  }
  const engine::Vec3 s = worldPosition();
  float d = 0;
  for (const Bubble* t : targets) d = std::max(d, engine::Vec3::distance(s, t->worldPosition()));
  const float u = rng.range(1.5f, 2.f);
  const float minR = std::sqrt(4 * X * X + Y * Y), maxR = std::sqrt(4 * X * X + 1.44f * Y * Y);
  // All rockets share this radius, taken from the farthest target. With X = 2.8 and Y = 5 the
  // limits are about 7.51 and 8.21, so d = 4 and u = 1.5 give 6, raised to 7.51. Because u is at
  // least 1.5, circles of half this radius can be too far apart only when the upper limit cuts it.
  const float radius = std::clamp(d * u, minR, maxR);
  const float R = radius / 2;
  for (std::size_t i = 0; i < targets.size() && i < rockets.size(); ++i) {
    engine::GameObject* rocket = rockets[i].get();
    if (!rocket) continue;
    rocket->setActive(true);
    BoardSounds::Play(runtime(), "FireCrackerLaunch");
    const engine::Vec3 t = targets[i]->worldPosition();
    const int draw = rng.range(1, 10);
    // Drawn only when the circles do not meet.
    engine::Vec2 p1, p2;
    engine::Vec2 fallback{0.5f, 0.5f};
    if (FindCircleCircleIntersections(s.x, s.y, R, t.x, t.y, R, p1, p2) == 0) fallback = {rng.value01(), rng.value01()};
    const engine::Vec3 m = rocketMiddle(s, t, R, X, Y, draw, fallback);
    tw::PathOptions options;
    options.type = tw::PathType::CatmullRom;
    options.resolution = 10;
    options.lookAhead = 0.01f;
    // The callback holds a Ref instead of this and checks it on landing, as the cracker may be
    // gone by then.
    engine::Ref<SBFireCracker> self(this);
    tw::pathTo(rocket->transform(), {s, m, t}, flightSeconds(), options).setEase(tw::Ease::Linear).onComplete([self] {
      if (SBFireCracker* f = self.get()) BoardSounds::Play(f->runtime(), "FireCrackerBlast");
    });
  }
}
