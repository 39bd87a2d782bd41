#include "board/model/ParticleToTarget.h"

#include "board/model/PoolReturn.h"
#include "engine/core/GameObject.h"

void ParticleToTarget::start() {
  if (!system) {
    for (auto* c : gameObject().getComponents<engine::Component>())
      if (auto* s = dynamic_cast<TargetParticleSource*>(c)) system = s;
  }
  if (!system) {
    setEnabled(false);
    return;
  }
  system->play();
}

void ParticleToTarget::update(float) {
  if (!system || finished_) return;
  const int live = system->read(particles.data(), kMaxParticles);
  // Particles are appended as they are born: the ones past last frame's count are new.
  for (int i = count; i < live; ++i) positions[static_cast<std::size_t>(i)] = particles[static_cast<std::size_t>(i)].position;
  count = live;
  const engine::Vec3 target = Target ? Target->transform().position() : transform().position();
  for (int i = 0; i < live; ++i) {
    auto& p = particles[static_cast<std::size_t>(i)];
    p.position = steer(positions[static_cast<std::size_t>(i)], target, p.remainingLifetime, p.startLifetime);
  }
  system->write(particles.data(), live);
  if (live > 0) {
    const auto& last = particles[static_cast<std::size_t>(live - 1)];
    if (last.remainingLifetime < 0.1f * last.startLifetime) {
      finished_ = true;
      if (auto cb = callback) cb();
      returnToPool(&gameObject());
    }
  }
}
