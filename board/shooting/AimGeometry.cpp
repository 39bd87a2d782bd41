/*
 * Follows an aimed shot through its wall bounces and picks the cell it would fill, keeping no
 * state between calls. traceShot asks the caster for the hits of each leg, lets legResult choose
 * one and carries on only from a wall. predictCell and topRowColumn then cover the two ways a
 * trace can end, at a bubble or at the top.
 */
#include "board/shooting/AimGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace aim_geometry {

namespace {
// Directions built from whole degrees land within this of their angle.
constexpr float kAngleEpsilon = 1e-3f;
// A wall hit this close to a leg's origin is the wall the leg bounced off.
constexpr float kOnWall = 1e-3f;
}  // namespace

float angleFromHorizontal(engine::Vec2 dir) {
  const float len = dir.length();
  if (len <= 0) return 0;
  // Rounding can push the ratio just past 1, where acos would give NaN. A zero vector has already
  // returned 0, which lies outside the aim cone.
  const float c = std::clamp(dir.x / len, -1.f, 1.f);
  return std::acos(c) * 180.f / std::numbers::pi_v<float>;
}

bool inAimCone(engine::Vec2 dir) {
  const float a = angleFromHorizontal(dir);
  return a > kMaxAngle + kAngleEpsilon && a < 180 - kMaxAngle - kAngleEpsilon;
}

// Example: Other, Wall, TopBound gives index 1, while Other, Other gives 0.
std::optional<std::size_t> legResult(const std::vector<HitKind>& kinds) {
  if (kinds.empty()) return std::nullopt;
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i] != HitKind::Other) return i;
  return 0;
}

Trace traceShot(engine::Vec3 launch, engine::Vec2 dir, const RayCaster& cast, int maxLegs) {
  Trace t;
  t.points.push_back(launch);
  std::vector<HitKind> kinds;
  while (t.legs < maxLegs) {
    // Odd point counts fly the aimed direction, even ones its mirror.
    const engine::Vec2 origin = t.points.back().xy();
    const engine::Vec2 legDir = (t.points.size() % 2 == 1) ? dir : engine::Vec2{-dir.x, dir.y};
    std::vector<RayHit> hits = cast(origin, legDir);
    // Without this, a leg after a bounce could end at once on the wall it starts from, using up
    // the legs without moving. The first leg starts at the launch point, so its hits are left
    // alone.
    if (t.legs > 0)
      std::erase_if(hits, [&](const RayHit& h) {
        return h.kind == HitKind::Wall && engine::Vec2::distance(h.point, origin) < kOnWall;
      });
    kinds.clear();
    for (const RayHit& h : hits) kinds.push_back(h.kind);
    const auto pick = legResult(kinds);
    if (!pick) return t;  // End::None: the ray met nothing
    const RayHit& hit = hits[*pick];
    ++t.legs;
    t.points.emplace_back(hit.point, launch.z);
    switch (hit.kind) {
      // Goes back to the loop's leg limit with end still None, so a shot that only meets walls
      // ends as None but keeps its points.
      case HitKind::Wall: continue;
      case HitKind::PresentBubble:
        t.end = Trace::End::Bubble;
        t.struck = hit.bubble;
        return t;
      case HitKind::TopBound:
      case HitKind::Other: t.end = Trace::End::TopRow; return t;
    }
  }
  return t;  // the legs ran out on the walls
}

std::optional<std::size_t> predictCell(const std::vector<LevelUtils::EmptyTileInfo>& candidates, engine::Vec2 hitPoint,
                                       float tileHeight) {
  std::optional<std::size_t> best;
  // Starting at tileHeight makes one strict comparison serve as both range limit and tie rule:
  // with height 0.7, distances 0.75, 0.4 and 0.4 give index 1.
  float bestDistance = tileHeight;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].Row < 0) continue;
    const float d = engine::Vec2::distance(candidates[i].Position, hitPoint);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

int topRowColumn(int nearest, bool occupied, float hitX, float cellX, int rowWidth) {
  if (!occupied || rowWidth <= 1) return std::clamp(nearest, 0, std::max(rowWidth - 1, 0));
  // In a row of 10, an occupied column 9 hit on its right gives 10, which turns back to 8; column
  // 0 hit on its left gives -1, which becomes 1.
  int column = hitX > cellX ? nearest + 1 : nearest - 1;
  if (column < 0) column = nearest + 1;
  if (column >= rowWidth) column = nearest - 1;
  return std::clamp(column, 0, rowWidth - 1);
}

engine::Color ghostTint(std::optional<ColorBubbleType> colour) {
  if (!colour) return engine::Color::white();
  switch (*colour) {
    case ColorBubbleType::Red: return {1, 0, 0, 1};
    case ColorBubbleType::Green: return {0, 1, 0, 1};
    case ColorBubbleType::Blue: return {0, 0, 1, 1};
    case ColorBubbleType::Purple: return {0, 0, 0, 1};
    case ColorBubbleType::Yellow: return {1, 0.922f, 0.016f, 1};
  }
  return engine::Color::white();
}

}  // namespace aim_geometry
