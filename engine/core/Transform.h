#pragma once
// Position, rotation and scale of a GameObject relative to its parent.
// 2D engine: rotation applies about z only (x and y Euler angles are kept for
// callers that set them but do not affect placement); z positions add up.
#include "engine/math/Vec.h"

namespace engine {

class GameObject;

/// 2D affine map: world = M * local.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 inverse() const;
  static Affine2 trs(Vec2 t, float degrees, Vec2 s);
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 localPosition{};
  Vec3 localEulerAngles{};  ///< degrees; z is the 2D rotation
  Vec3 localScale{1, 1, 1};

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  /// Local-to-world map of this transform.
  Affine2 localToWorld() const;
  Vec3 position() const;
  void setPosition(Vec3 world);
  /// World rotation about z in degrees.
  float rotationZ() const;
  void setRotationZ(float degrees);
  /// World scale, assuming no skew.
  Vec3 lossyScale() const;

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

 private:
  GameObject* owner_;
};

}  // namespace engine
