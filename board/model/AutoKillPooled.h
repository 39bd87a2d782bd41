#pragma once
// Returns its object to its pool `Delay` seconds after it was taken.
#include "board/model/PoolReturn.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "foundation/events/ObjectPool.h"

class AutoKillPooled : public engine::Component {
 public:
  float Delay = 2;  ///< seconds
  engine::Ref<PooledObject> pooledObject;
  float accTime = 0;

 protected:
  void onEnable() override { accTime = 0; }
  void start() override { pooledObject = getComponent<PooledObject>(); }
  void update(float dt) override {
    accTime += dt;
    if (accTime >= Delay)
      returnToPool(&gameObject());
    else
      runtime().requestFrameIn(Delay - accTime);  // a sleeping loop still returns it on time
  }
};
