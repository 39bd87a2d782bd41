/*
 * Runs queries as a linear pass over the registered colliders. The ray and circle variants differ
 * only in the callable they give castAll(), which filters by layer, collects one hit per collider
 * and sorts by distance. Single-hit queries take the front of that full list, so they cost as much
 * as the "all" forms. The list holds plain pointers, so a collider must be removed before it is
 * destroyed.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Physics2D::add(Collider2D& c) {
  // Adding twice keeps the first position, so a collider cannot be reported twice in one query.
  if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
}

void Physics2D::remove(Collider2D& c) { std::erase(colliders_, &c); }

template <class Cast>
std::vector<RaycastHit2D> Physics2D::castAll(Vec2 origin, Vec2 direction, const QueryOptions& q, Cast cast) const {
  std::vector<RaycastHit2D> hits;
  const Vec2 dir = direction.normalized();
  // The negated comparison also rejects NaN, which `maxDistance < 0` would let through.
  if (dir == Vec2{} || !(q.maxDistance >= 0)) return hits;
  const bool unlimited = std::isinf(q.maxDistance);
  for (Collider2D* c : colliders_) {
    if (!q.mask.contains(c->layer())) continue;
    auto contact = cast(*c, origin, dir, q.maxDistance);
    if (!contact) continue;
    if (contact->startedInside && !q.startInColliders) continue;
    RaycastHit2D h;
    h.collider = c;
    h.point = contact->point;
    h.normal = contact->normal;
    h.distance = contact->distance;
    h.centroid = origin + dir * contact->distance;
    // Dividing by infinity would make each fraction 0, and a zero maximum would give 0 / 0. With a
    // maximum of 10, a hit at 4 has fraction 0.4.
    h.fraction = unlimited ? contact->distance : (q.maxDistance > 0 ? contact->distance / q.maxDistance : 0.f);
    hits.push_back(h);
  }
  // Stability is what preserves registration order between equal distances, such as several
  // colliders containing the origin.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, const QueryOptions& q) const {
  return castAll(origin, direction, q,
                 [](const Collider2D& c, Vec2 o, Vec2 d, float max) { return c.castRay(o, d, max); });
}

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, const QueryOptions& q) const {
  auto all = raycastAll(origin, direction, q);
  if (all.empty()) return std::nullopt;
  return all.front();
}

std::vector<RaycastHit2D> Physics2D::circleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   const QueryOptions& q) const {
  // A negative radius acts as a sweep of radius 0.
  if (radius < 0) radius = 0;
  return castAll(origin, direction, q,
                 [radius](const Collider2D& c, Vec2 o, Vec2 d, float max) { return c.castCircle(o, radius, d, max); });
}

std::optional<RaycastHit2D> Physics2D::circleCast(Vec2 origin, float radius, Vec2 direction,
                                                  const QueryOptions& q) const {
  auto all = circleCastAll(origin, radius, direction, q);
  if (all.empty()) return std::nullopt;
  return all.front();
}

Collider2D* Physics2D::overlapPoint(Vec2 point, LayerMask mask) const {
  // Registration order decides between overlapping colliders, and the search stops at the first
  // match.
  for (Collider2D* c : colliders_)
    if (mask.contains(c->layer()) && c->overlapPoint(point)) return c;
  return nullptr;
}

}  // namespace engine
