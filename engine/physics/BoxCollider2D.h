#pragma once
// A rectangle collider, axis-aligned in local space: it turns and scales with
// its object (walls, the top boundary).
#include <array>

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size{1, 1};  ///< local units, centred on `offset`

  /// The four world corners, counter-clockwise in local space.
  std::array<Vec2, 4> worldCorners() const;
  std::optional<geom::Contact> castRay(Vec2 origin, Vec2 dir, float maxDistance) const override;
  std::optional<geom::Contact> castCircle(Vec2 origin, float r, Vec2 dir, float maxDistance) const override;
  bool overlapPoint(Vec2 p) const override;
};

}  // namespace engine
