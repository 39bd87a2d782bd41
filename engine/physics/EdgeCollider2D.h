#pragma once
// An open polyline collider: segments between consecutive points (local
// space, plus `offset`). It has no inside: overlapPoint is always false, and a
// ray starting on a segment hits it at distance 0.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
 public:
  std::vector<Vec2> points;  ///< at least two for any segment

  std::vector<geom::Segment> worldSegments() const;
  std::optional<geom::Contact> castRay(Vec2 origin, Vec2 dir, float maxDistance) const override;
  std::optional<geom::Contact> castCircle(Vec2 origin, float r, Vec2 dir, float maxDistance) const override;
  bool overlapPoint(Vec2) const override { return false; }
};

}  // namespace engine
