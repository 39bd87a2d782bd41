/*
 * Moves an object along a circle by turning its offset from the target's centre a little on each
 * update.
 */
#include <cmath>

#include "board/screen/RoateAround.h"
#include "engine/core/GameObject.h"

void RoateAround::update(float dt) {
  engine::GameObject* t = target.get();
  if (!t || direction.z == 0) return;
  const float degrees = (direction.z > 0 ? 1.f : -1.f) * val * dt * 10.f;
  const float rad = degrees * 3.14159265358979f / 180.f;
  const engine::Vec3 centre = t->transform().position();
  const engine::Vec3 p = transform().position();
  const float dx = p.x - centre.x, dy = p.y - centre.y;
  const float c = std::cos(rad), s = std::sin(rad);
  // Standard plane rotation: at 90 degrees the offset (1, 0) becomes (0, 1). The object keeps its
  // own z.
  transform().setPosition({centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, p.z});
  transform().localEulerAngles.z += degrees;
}
