/*
 * Places objects in the world from local values alone: nothing is cached, so world queries walk
 * the parent chain again and a moved parent shows at once. The x and y axes go through a 2D affine
 * map, z follows its own chain of scales and offsets, and the world setters convert back into the
 * parent's space.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Affine2 Affine2::inverse() const {
  float det = a * d - b * c;
  // A map squashed flat (a zero scale) has no inverse; the identity stands in, so nothing is
  // divided by zero.
  if (std::fabs(det) < 1e-20f) return {};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2 Affine2::trs(Vec2 t, float degrees, Vec2 s) {
  // Unrotated (nearly every UI object): what cos and sin of 0 give, bit for bit.
  if (degrees == 0) return {s.x, 0.f * s.x, -0.f * s.y, s.y, t.x, t.y};
  float r = degrees * math::kDegToRad, cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Affine2 Transform::localToWorld() const {
  Affine2 m = Affine2::trs(localPosition.xy(), localEulerAngles.z, localScale.xy());
  // Each ancestor multiplies on the left, so a point meets the innermost map first and the root's
  // last.
  for (Transform* p = parent(); p; p = p->parent())
    m = Affine2::trs(p->localPosition.xy(), p->localEulerAngles.z, p->localScale.xy()) * m;
  return m;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  if (!p) return localPosition;
  return p->transformPoint(localPosition);
}

void Transform::setPosition(Vec3 world) {
  Transform* p = parent();
  localPosition = p ? p->inverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
  float r = localEulerAngles.z;
  for (Transform* p = parent(); p; p = p->parent()) r += p->localEulerAngles.z;
  return r;
}

void Transform::setRotationZ(float degrees) {
  Transform* p = parent();
  // Angles add along the chain: a wanted 45 under a parent at 30 stores 15.
  localEulerAngles.z = degrees - (p ? p->rotationZ() : 0.f);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale;
  for (Transform* p = parent(); p; p = p->parent()) {
    s.x *= p->localScale.x;
    s.y *= p->localScale.y;
    s.z *= p->localScale.z;
  }
  return s;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  Vec2 w = localToWorld().apply(local.xy());
  // Local z 1 with scale 2 and position 3 gives 5; a parent with scale 2 and position 10 then
  // gives 20.
  float z = local.z * localScale.z + localPosition.z;
  for (Transform* p = parent(); p; p = p->parent()) z = z * p->localScale.z + p->localPosition.z;
  return {w.x, w.y, z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec2 l = localToWorld().inverse().apply(world.xy());
  float zScale = lossyScale().z;
  float zOrigin = transformPoint({0, 0, 0}).z;
  // Undoes the chain in transformPoint: with an origin at 16 and a total scale of 4, world 20
  // gives (20 - 16) / 4 = 1.
  float z = std::fabs(zScale) > 1e-20f ? (world.z - zOrigin) / zScale : 0.f;
  return {l.x, l.y, z};
}

}  // namespace engine
