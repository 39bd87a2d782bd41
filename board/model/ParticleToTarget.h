#pragma once
// Steers the live particles of its object's particle system from where each
// was born towards a moving target; when the last particle is nearly spent it
// calls back once and gives its object back to its pool (or destroys it when
// it came from none).
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// The particle system as this component sees it (read, write back, play).
class TargetParticleSource {
 public:
  struct Particle {
    engine::Vec3 position;
    float remainingLifetime = 0;
    float startLifetime = 1;
  };
  virtual ~TargetParticleSource() = default;
  virtual void play() = 0;
  /// Copies up to `max` live particles into `out`, oldest first; answers the count.
  virtual int read(Particle* out, int max) = 0;
  virtual void write(const Particle* in, int count) = 0;
};

class ParticleToTarget : public engine::Component {
 public:
  static constexpr int kMaxParticles = 1000;

  engine::Ref<engine::GameObject> Target;
  TargetParticleSource* system = nullptr;
  int count = 0;
  std::function<void()> callback;

  void setCallback(std::function<void()> fn) { callback = std::move(fn); }
  /// Where a particle born at `birth` stands on its way to `target`.
  static engine::Vec3 steer(engine::Vec3 birth, engine::Vec3 target, float remaining, float start) {
    const float t = start > 0 ? 1 - remaining / start : 1;
    return engine::math::lerp(birth, target, t);
  }

 protected:
  void onEnable() override { count = 0; finished_ = false; }
  void start() override;
  void update(float dt) override;

 private:
  std::array<TargetParticleSource::Particle, kMaxParticles> particles{};
  std::array<engine::Vec3, kMaxParticles> positions{};
  bool finished_ = false;
};
