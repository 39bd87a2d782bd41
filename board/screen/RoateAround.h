#pragma once
// Turns its object about `target`'s position by `val` × 10 degrees a second
// (about the z axis; `direction`'s z gives the sense: +1 counter-clockwise).
// Its own rotation turns with it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

class RoateAround : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vec3 direction{0, 0, 1};
  float val = 1;

 protected:
  void update(float dt) override;
};
