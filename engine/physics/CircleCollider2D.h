#pragma once
// A circle collider. Its world radius is `radius` times the larger absolute
// world scale axis; its centre is the transformed offset.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  float radius = 0.5f;  ///< local units

  geom::Circle worldCircle() const;
  std::optional<geom::Contact> castRay(Vec2 origin, Vec2 dir, float maxDistance) const override;
  std::optional<geom::Contact> castCircle(Vec2 origin, float r, Vec2 dir, float maxDistance) const override;
  bool overlapPoint(Vec2 p) const override;
};

}  // namespace engine
