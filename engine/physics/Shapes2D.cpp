// World shapes of the three collider kinds.
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"

namespace engine {
namespace {

// Runs the cast on each segment in turn and keeps the hit with the smallest distance. A hit that
// started inside wins at once, since nothing can be nearer. The strict comparison keeps the
// earlier segment on a tie, and an empty list gives no contact.
template <class Cast>
std::optional<geom::Contact> nearestOver(const std::vector<geom::Segment>& segs, Cast cast) {
  std::optional<geom::Contact> best;
  for (const auto& s : segs) {
    auto h = cast(s);
    if (!h) continue;
    if (h->startedInside) return h;
    if (!best || h->distance < best->distance) best = h;
  }
  return best;
}

}  // namespace

// Takes the larger absolute axis scale, so an unevenly scaled circle stays a circle and mirroring
// cannot make the radius negative: radius 0.5 under scale (2, -3) becomes 1.5.
geom::Circle CircleCollider2D::worldCircle() const {
  Vec3 s = transform().lossyScale();
  float scale = std::max(std::fabs(s.x), std::fabs(s.y));
  return {transform().localToWorld().apply(offset), radius * scale};
}
std::optional<geom::Contact> CircleCollider2D::castRay(Vec2 o, Vec2 d, float max) const {
  return geom::castRay(o, d, max, worldCircle());
}
std::optional<geom::Contact> CircleCollider2D::castCircle(Vec2 o, float r, Vec2 d, float max) const {
  return geom::castCircle(o, r, d, max, worldCircle());
}
bool CircleCollider2D::overlapPoint(Vec2 p) const { return geom::contains(worldCircle(), p); }

// Corners run around the rectangle, so neighbours in the array share an edge, and the polygon
// tests receive them in that order. The offset is added before the transform, so it turns and
// scales with the object.
std::array<Vec2, 4> BoxCollider2D::worldCorners() const {
  Affine2 m = transform().localToWorld();
  Vec2 h = size * 0.5f;
  return {m.apply(offset + Vec2{-h.x, -h.y}), m.apply(offset + Vec2{h.x, -h.y}), m.apply(offset + Vec2{h.x, h.y}),
          m.apply(offset + Vec2{-h.x, h.y})};
}
std::optional<geom::Contact> BoxCollider2D::castRay(Vec2 o, Vec2 d, float max) const {
  auto c = worldCorners();
  return geom::castRay(o, d, max, std::span<const Vec2>(c));
}
std::optional<geom::Contact> BoxCollider2D::castCircle(Vec2 o, float r, Vec2 d, float max) const {
  auto c = worldCorners();
  return geom::castCircle(o, r, d, max, std::span<const Vec2>(c));
}
bool BoxCollider2D::overlapPoint(Vec2 p) const {
  auto c = worldCorners();
  return geom::contains(std::span<const Vec2>(c), p);
}

std::vector<geom::Segment> EdgeCollider2D::worldSegments() const {
  std::vector<geom::Segment> out;
  if (points.size() < 2) return out;
  Affine2 m = transform().localToWorld();
  // An open chain: n points give n - 1 segments, with none from the last point back to the first.
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    out.push_back({m.apply(points[i] + offset), m.apply(points[i + 1] + offset)});
  return out;
}
std::optional<geom::Contact> EdgeCollider2D::castRay(Vec2 o, Vec2 d, float max) const {
  return nearestOver(worldSegments(), [&](const geom::Segment& s) { return geom::castRay(o, d, max, s); });
}
std::optional<geom::Contact> EdgeCollider2D::castCircle(Vec2 o, float r, Vec2 d, float max) const {
  return nearestOver(worldSegments(), [&](const geom::Segment& s) { return geom::castCircle(o, r, d, max, s); });
}

}  // namespace engine
