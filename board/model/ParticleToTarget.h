#pragma once
// Steers the live particles of its object's particle system from where each
// was born towards a moving target: a particle stands at the fraction
// 1 − remaining / start lifetime of the way. When the last live particle has
// less than 10 % of its life left it calls back once and gives its object back
// to its pool (or destroys it when it came from none). Without a particle
// system it disables itself; with no live particle it waits. Each time the
// object is taken again the system restarts.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

class ParticleToTarget : public engine::Component {
 public:
  static constexpr int kMaxParticles = 1000;

  engine::Ref<engine::GameObject> Target;
  engine::Ref<engine::ParticleSystem> system;
  /// Live particles read this frame (at most kMaxParticles).
  int count = 0;
  std::function<void()> callback;

  void setCallback(std::function<void()> fn) { callback = std::move(fn); }
  /// Where a particle born at `birth` stands on its way to `target`.
  static engine::Vec3 steer(engine::Vec3 birth, engine::Vec3 target, float remaining, float start) {
    const float t = start > 0 ? 1 - remaining / start : 1;
    return engine::math::lerp(birth, target, t);
  }

 protected:
  void onEnable() override;
  void onDisable() override;
  void awake() override;
  void start() override;
  void update(float dt) override;

 private:
  struct Birth {
    std::uint32_t id;
    engine::Vec3 position;  // world
  };
  engine::Vec3 toWorld(engine::Vec3 p) const;
  engine::Vec3 fromWorld(engine::Vec3 p) const;

  std::vector<engine::Particle> particles;
  std::vector<Birth> positions;  // in id order, like the particles
  std::uint32_t lastSeenId_ = 0;
  bool finished_ = false;
};
