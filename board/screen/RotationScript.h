#pragma once
// Turns its object by `direction` × `val` × 10 degrees a second (Euler angles;
// only z shows in 2D).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec.h"

class RotationScript : public engine::Component {
 public:
  engine::Vec3 direction{0, 0, 1};
  float val = 1;

 protected:
  void update(float dt) override {
    transform().localEulerAngles = transform().localEulerAngles + direction * (val * dt * 10.f);
  }
};
