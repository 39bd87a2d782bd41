#pragma once
// Pure 2D geometry for the physics queries: rays and swept circles against
// circles, segments and convex polygons. No engine objects; every shape is in
// world units.
//
// Conventions shared by every function here:
// - `dir` is a unit vector; a cast covers distances [0, maxDistance].
// - A cast answers the first contact at distance >= 0, with the surface normal
//   at the contact (unit, pointing out of the shape, towards the caster).
// - A tangent (grazing) ray counts as a hit.
// - When the caster starts inside or touching the shape, the answer is a
//   contact at distance 0 with `startedInside` set, point = the origin and
//   the normal opposite to `dir`; the caller decides whether to keep it.
#include <optional>
#include <span>

#include "engine/math/Vec.h"

namespace engine::geom {

struct Contact {
  float distance = 0;  ///< along dir, from the origin to the caster's position at contact
  Vec2 point;          ///< the touched point on the shape's surface
  Vec2 normal;         ///< surface normal at `point`
  bool startedInside = false;
};

struct Circle {
  Vec2 center;
  float radius = 0;
};

struct Segment {
  Vec2 a, b;
};

/// Points (within a small tolerance) closer to a segment than this count as on it.
constexpr float kTouchEpsilon = 1e-5f;

std::optional<Contact> castRay(Vec2 origin, Vec2 dir, float maxDistance, const Circle& c);
/// A segment has no inside: a ray starting on it (within kTouchEpsilon) hits at 0
/// with `startedInside` set; a ray running along it touches its nearer end.
std::optional<Contact> castRay(Vec2 origin, Vec2 dir, float maxDistance, const Segment& s);
/// `poly` is a convex polygon, either winding, at least 3 points.
std::optional<Contact> castRay(Vec2 origin, Vec2 dir, float maxDistance, std::span<const Vec2> poly);

/// A circle of `radius` moving from `origin` along `dir`. `point` is on the
/// shape; the caster's centre at contact is origin + dir * distance.
std::optional<Contact> castCircle(Vec2 origin, float radius, Vec2 dir, float maxDistance, const Circle& c);
std::optional<Contact> castCircle(Vec2 origin, float radius, Vec2 dir, float maxDistance, const Segment& s);
std::optional<Contact> castCircle(Vec2 origin, float radius, Vec2 dir, float maxDistance, std::span<const Vec2> poly);

bool contains(const Circle& c, Vec2 p);
/// Inside or on the boundary of a convex polygon of either winding.
bool contains(std::span<const Vec2> poly, Vec2 p);
Vec2 closestPoint(const Segment& s, Vec2 p);

}  // namespace engine::geom
