#pragma once
// Base of the 2D colliders that the physics queries see. A collider takes part
// in queries exactly while it is enabled and its object is active in the
// hierarchy (it registers with the Physics2D service on enable and leaves on
// disable). Shapes are read from the transform at query time, so moving an
// object needs no extra call. Colliders never move anything: there is no
// dynamics, only queries.
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/Geometry2D.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Physics2D;

class Collider2D : public Component {
 public:
  /// Layer index (0 "Default" unless set).
  int layer() const { return layer_; }
  void setLayer(int index);
  /// Sets the layer by name; an unknown name logs a line and keeps the layer.
  void setLayer(std::string_view name);

  /// Local offset of the shape from the object's origin.
  Vec2 offset{};

  // ---- shape queries in world space (used by Physics2D) ----
  virtual std::optional<geom::Contact> castRay(Vec2 origin, Vec2 dir, float maxDistance) const = 0;
  virtual std::optional<geom::Contact> castCircle(Vec2 origin, float radius, Vec2 dir, float maxDistance) const = 0;
  /// Whether the world point lies in the shape; shapes without an area answer false.
  virtual bool overlapPoint(Vec2 p) const = 0;

 protected:
  void onEnable() final;
  void onDisable() final;

 private:
  int layer_ = 0;
};

}  // namespace engine
