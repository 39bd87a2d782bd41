/*
 * Replaces the system's own particle motion by writing positions every frame. Each update copies
 * the live particles, matches them by id with the birth points kept from the frame before, moves
 * them along their line to the target and hands them back. Enabling resets the state that update
 * relies on, so a reused object starts with no birth points and a cleared finish flag.
 */
#include "board/model/ParticleToTarget.h"

#include <algorithm>

#include "board/model/PoolReturn.h"

void ParticleToTarget::onEnable() {
  count = 0;
  finished_ = false;
  positions.clear();
  if (auto* s = system.get()) {
    // Ids up to this one belong to an earlier use, so only higher ids count as births.
    lastSeenId_ = s->lastId();
    s->stop();  // from the start of its cycle, even if it was still emitting
    s->clear();
    s->play();
  }
}

void ParticleToTarget::onDisable() { callback = nullptr; }

// Found while the template builds, so the reference lasts through every use of the pooled effect.
void ParticleToTarget::awake() {
  if (!system) system = getComponent<engine::ParticleSystem>();
}

void ParticleToTarget::start() {
  if (!system) {
    setEnabled(false);
    return;
  }
  system->play();
}

engine::Vec3 ParticleToTarget::toWorld(engine::Vec3 p) const {
  return system->simulationSpace == engine::SimulationSpace::World ? p : system->transform().transformPoint(p);
}

engine::Vec3 ParticleToTarget::fromWorld(engine::Vec3 p) const {
  return system->simulationSpace == engine::SimulationSpace::World ? p : system->transform().inverseTransformPoint(p);
}

void ParticleToTarget::update(float) {
  engine::ParticleSystem* s = system.get();
  if (!s || finished_) return;
  auto live = s->particles();
  particles.assign(live.begin(), live.end());
  const std::size_t n = std::min<std::size_t>(particles.size(), kMaxParticles);
  count = static_cast<int>(n);

  // Keep the birth points of the particles still alive and add this frame's births.
  std::vector<Birth> kept;
  kept.reserve(n);
  std::size_t old = 0;
  // Both lists are in id order, so one forward pass matches them. With birth points 4, 5, 7 and
  // live particles 5, 7, 8, number 4 is dropped, 5 and 7 keep their points and 8 gets a new one.
  for (std::size_t i = 0; i < n; ++i) {
    const engine::Particle& p = particles[i];
    if (p.id > lastSeenId_) {
      kept.push_back({p.id, toWorld(p.position)});
      continue;
    }
    while (old < positions.size() && positions[old].id < p.id) ++old;
    if (old < positions.size() && positions[old].id == p.id)
      kept.push_back(positions[old]);
    else
      kept.push_back({p.id, toWorld(p.position)});  // born before this component looked
  }
  for (std::size_t i = 0; i < n; ++i) lastSeenId_ = std::max(lastSeenId_, particles[i].id);
  // From here positions[i] belongs to particles[i], which the steering loop depends on.
  positions = std::move(kept);

  const engine::Vec3 target = Target ? Target->transform().position() : transform().position();
  for (std::size_t i = 0; i < n; ++i) {
    engine::Particle& p = particles[i];
    p.position = fromWorld(steer(positions[i].position, target, p.remainingLifetime, p.startLifetime));
  }
  if (n == 0) return;
  const engine::Particle last = particles[n - 1];
  s->setParticles(std::move(particles));
  particles = {};
  if (last.remainingLifetime < 0.1f * last.startLifetime) {
    finished_ = true;
    // The copy keeps the function alive while it runs, even if the call disables this component
    // and so clears the member.
    if (auto cb = callback) cb();
    returnToPool(&gameObject());
  }
}
