/*
 * Solves ray and swept-circle casts directly, without stepping. Before looking for an entry point,
 * each cast tests whether the caster already touches the shape and answers through inside() if so.
 * Circle casts reduce to ray casts on a shape grown by the caster's radius: a larger circle for a
 * circle, two end circles and a shifted face for a segment, and one segment cast per edge for a
 * polygon. Results are true distances only when `dir` has unit length.
 */
#include "engine/physics/Geometry2D.h"

#include <cmath>
#include <limits>

namespace engine::geom {
namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

Contact inside(Vec2 origin, Vec2 dir) { return Contact{0, origin, -dir, true}; }

void keepNearer(std::optional<Contact>& best, const std::optional<Contact>& c) {
  if (c && (!best || c->distance < best->distance)) best = c;
}

// Twice the signed area: positive for counter-clockwise points, negative for clockwise. Callers
// use the sign to accept either winding.
float signedArea2(std::span<const Vec2> poly) {
  float a = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) a += cross(poly[i], poly[(i + 1) % poly.size()]);
  return a;
}

}  // namespace

Vec2 closestPoint(const Segment& s, Vec2 p) {
  Vec2 e = s.b - s.a;
  float len2 = e.dot(e);
  if (len2 <= 0) return s.a;
  // Clamping keeps the projection between the ends, so a point beyond `b` gives `b` itself.
  float u = math::clamp01((p - s.a).dot(e) / len2);
  return s.a + e * u;
}

bool contains(const Circle& c, Vec2 p) {
  Vec2 m = p - c.center;
  return m.dot(m) <= c.radius * c.radius;
}

bool contains(std::span<const Vec2> poly, Vec2 p) {
  if (poly.size() < 3) return false;
  const float area = signedArea2(poly);
  if (std::fabs(area) < 1e-12f) return false;  // degenerate: no inside
  const float sign = area >= 0 ? 1.f : -1.f;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    Vec2 e = b - a;
    float len = e.length();
    if (len <= 0) continue;
    // Signed distance from the edge's line, positive on the inner side once `sign` corrects the
    // winding. Dividing by the length makes the tolerance a world distance.
    if (sign * cross(e, p - a) / len < -kTouchEpsilon) return false;
  }
  return true;
}

std::optional<Contact> castRay(Vec2 origin, Vec2 dir, float maxDistance, const Circle& c) {
  Vec2 m = origin - c.center;
  float b = m.dot(dir);
  float cc = m.dot(m) - c.radius * c.radius;
  // Must precede the `b > 0` test, or a caster inside the circle and heading outwards would be
  // missed.
  if (cc <= 0) return inside(origin, dir);
  if (b > 0) return std::nullopt;  // outside and moving away
  float disc = b * b - cc;
  if (disc < 0) return std::nullopt;
  // The smaller root of t² + 2bt + cc = 0. From (-3,0) along (1,0) to a unit circle at the origin,
  // b = -3, cc = 8 and disc = 1, so t = 2.
  float t = std::max(0.f, -b - std::sqrt(disc));
  if (t > maxDistance) return std::nullopt;
  Vec2 p = origin + dir * t;
  Vec2 n = c.radius > 0 ? (p - c.center) / c.radius : -dir;
  return Contact{t, p, n.normalized(), false};
}

std::optional<Contact> castRay(Vec2 origin, Vec2 dir, float maxDistance, const Segment& s) {
  if (Vec2::distance(closestPoint(s, origin), origin) <= kTouchEpsilon) return inside(origin, dir);
  Vec2 e = s.b - s.a;
  Vec2 r = s.a - origin;
  float denom = cross(dir, e);
  float elen = e.length();
  // A zero-length segment also lands here, so the divisions by `denom` below never see zero.
  if (std::fabs(denom) <= 1e-9f * std::max(1.f, elen)) {
    // Parallel: only a ray running along the segment's line touches it, at its nearer end.
    if (std::fabs(cross(r, dir)) > kTouchEpsilon) return std::nullopt;
    float ta = (s.a - origin).dot(dir), tb = (s.b - origin).dot(dir);
    float t = std::min(ta, tb);
    if (t < 0 || t > maxDistance) return std::nullopt;
    return Contact{t, ta <= tb ? s.a : s.b, -dir, false};
  }
  // Solves origin + dir * t = a + e * u. From (0,0) along (1,0) to the segment (2,-1)-(2,1), denom
  // = 2, t = 4 / 2 = 2 and u = 1 / 2, the segment's middle.
  float t = cross(r, e) / denom;
  float u = cross(r, dir) / denom;
  // `u` is a fraction of the segment, so the world tolerance is divided by its length.
  const float uTol = elen > 0 ? kTouchEpsilon / elen : 0;
  if (t < 0 || t > maxDistance || u < -uTol || u > 1 + uTol) return std::nullopt;
  Vec2 n = Vec2{e.y, -e.x}.normalized();
  if (n.dot(dir) > 0) n = -n;
  return Contact{t, origin + dir * t, n, false};
}

std::optional<Contact> castRay(Vec2 origin, Vec2 dir, float maxDistance, std::span<const Vec2> poly) {
  if (poly.size() < 3) return std::nullopt;
  if (contains(poly, origin)) return inside(origin, dir);
  const float sign = signedArea2(poly) >= 0 ? 1.f : -1.f;
  // Clips the ray against each edge's half-plane. The latest entry and the earliest exit bound the
  // part inside: for the square 0..1, a ray from (-2,0.5) along (1,0) enters at 2 and exits at 3.
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  Vec2 enterNormal = -dir;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    Vec2 n = (Vec2{b.y - a.y, a.x - b.x} * sign).normalized();  // outward
    if (n == Vec2{}) continue;
    float num = n.dot(a - origin);  // >= 0 when the origin is on the inner side
    float den = n.dot(dir);
    if (std::fabs(den) < 1e-12f) {
      // Parallel to this edge and outside it, the ray can never enter.
      if (num < -kTouchEpsilon) return std::nullopt;
      continue;
    }
    float t = num / den;
    if (den < 0) {
      if (t > tEnter) {
        tEnter = t;
        enterNormal = n;
      }
    } else if (t < tExit) {
      tExit = t;
    }
  }
  // A negative entry means the polygon lies behind or no edge was entered. The slack on the exit
  // keeps rays that graze a corner.
  if (tEnter < 0 || tEnter > tExit + kTouchEpsilon || tEnter > maxDistance) return std::nullopt;
  return Contact{tEnter, origin + dir * tEnter, enterNormal, false};
}

std::optional<Contact> castCircle(Vec2 origin, float radius, Vec2 dir, float maxDistance, const Circle& c) {
  auto hit = castRay(origin, dir, maxDistance, Circle{c.center, c.radius + radius});
  // The ray hit the grown circle, so the point is moved back to the real surface.
  if (hit && !hit->startedInside) hit->point = c.center + hit->normal * c.radius;
  return hit;
}

std::optional<Contact> castCircle(Vec2 origin, float radius, Vec2 dir, float maxDistance, const Segment& s) {
  if (Vec2::distance(closestPoint(s, origin), origin) <= radius + kTouchEpsilon) return inside(origin, dir);
  std::optional<Contact> best;
  for (Vec2 end : {s.a, s.b}) {
    auto h = castRay(origin, dir, maxDistance, Circle{end, radius});
    if (h && !h->startedInside) {
      h->point = end;
      keepNearer(best, h);
    }
  }
  Vec2 e = s.b - s.a;
  Vec2 n = Vec2{e.y, -e.x}.normalized();
  // A zero-length segment has no normal and is covered by the end circles alone.
  if (n != Vec2{}) {
    if (n.dot(origin - s.a) < 0) n = -n;  // the face looking at the caster
    Segment face{s.a + n * radius, s.b + n * radius};
    auto h = castRay(origin, dir, maxDistance, face);
    if (h && !h->startedInside) {
      // The ray cast orients its normal by `dir`; this one is known to face the caster.
      h->normal = n;
      h->point = h->point - n * radius;
      keepNearer(best, h);
    }
  }
  return best;
}

std::optional<Contact> castCircle(Vec2 origin, float radius, Vec2 dir, float maxDistance, std::span<const Vec2> poly) {
  if (poly.size() < 3) return std::nullopt;
  // Without this, a small circle deep inside the polygon would report an edge hit from within.
  if (contains(poly, origin)) return inside(origin, dir);
  std::optional<Contact> best;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    auto h = castCircle(origin, radius, dir, maxDistance, Segment{poly[i], poly[(i + 1) % poly.size()]});
    // Distance 0 cannot be beaten, so the remaining edges need no test.
    if (h && h->startedInside) return h;
    keepNearer(best, h);
  }
  return best;
}

}  // namespace engine::geom
