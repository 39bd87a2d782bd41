#pragma once
// Keeps a particle system's start size at a transform's x scale × val: each
// frame in which that scale has changed since the last one, the start size is
// set anew.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

class ParticleScale : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::ParticleSystem> _particle;
  float val = 1;
  float _last = 0;

 protected:
  void awake() override {
    if (!_particle) _particle = getComponent<engine::ParticleSystem>();
  }
  void start() override {
    if (auto* t = target.get()) _last = t->transform().localScale.x;
  }
  void update(float) override {
    engine::GameObject* t = target.get();
    engine::ParticleSystem* ps = _particle.get();
    if (!t || !ps) return;
    const float x = t->transform().localScale.x;
    if (x == _last) return;
    ps->startSize = x * val;
    _last = x;
  }
};
