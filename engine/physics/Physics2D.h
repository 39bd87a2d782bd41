#pragma once
// 2D physics queries over the enabled colliders of the running scene: ray
// casts (first hit, all hits by distance), circle casts and point overlap.
// Our own geometry on circles, segments and boxes; there is no simulation.
//
// Starting inside a collider: by default (`startInColliders`), a query whose
// origin lies inside or on a collider reports it at distance 0, fraction 0,
// point = origin, normal opposite to the direction. This is how a bounce leg
// that starts on a wall sees that wall first. A query may turn it off, and
// such colliders are then skipped altogether (not reported where the ray leaves them).
//
// Hits are valid until the end of the frame (destroyed objects go only then).
// Ties in distance keep the colliders' registration order (oldest enabled
// first). A zero-length direction or a negative distance finds nothing.
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"

namespace engine {

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;          ///< contact on the collider's surface (the origin when started inside)
  Vec2 normal;         ///< surface normal at the contact, towards the caster
  Vec2 centroid;       ///< caster's centre at contact (equals `point` for rays)
  float distance = 0;  ///< from the origin along the direction
  /// distance / maxDistance; equals `distance` when maxDistance is unlimited.
  float fraction = 0;

  GameObject& gameObject() const { return collider->gameObject(); }
  Transform& transform() const { return collider->transform(); }
  template <class T>
  T* getComponent() const {
    return collider->gameObject().getComponent<T>();
  }
};

struct QueryOptions {
  float maxDistance = std::numeric_limits<float>::infinity();
  LayerMask mask = LayerMask::defaultRaycast();
  /// Report colliders that contain the origin (distance 0); see the header note.
  bool startInColliders = true;
};

class Physics2D : public Service {
 public:
  /// First hit along the ray, if any. `direction` need not be unit length.
  std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, const QueryOptions& q = {}) const;
  /// Every collider the ray meets, nearest first (one hit per collider).
  std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, const QueryOptions& q = {}) const;
  /// A circle of `radius` swept along the direction: nearest first, with the
  /// circle's centre at contact in `centroid`.
  std::vector<RaycastHit2D> circleCastAll(Vec2 origin, float radius, Vec2 direction, const QueryOptions& q = {}) const;
  std::optional<RaycastHit2D> circleCast(Vec2 origin, float radius, Vec2 direction, const QueryOptions& q = {}) const;
  /// The first registered collider containing `point`, or null.
  Collider2D* overlapPoint(Vec2 point, LayerMask mask = LayerMask::defaultRaycast()) const;

  /// Colliders currently taking part, in registration order.
  const std::vector<Collider2D*>& colliders() const { return colliders_; }

 private:
  friend class Collider2D;
  void add(Collider2D& c);
  void remove(Collider2D& c);

  template <class Cast>
  std::vector<RaycastHit2D> castAll(Vec2 origin, Vec2 direction, const QueryOptions& q, Cast cast) const;

  std::vector<Collider2D*> colliders_;
};

}  // namespace engine
