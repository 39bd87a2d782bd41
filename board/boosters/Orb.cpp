/*
 * Switches an orb's glow and ray particles on and off; glow_ keeps hold of the endless fade so
 * that it can be ended later.
 */
#include "board/boosters/Orb.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiTweens.h"

void Orb::Stop() {
  glow_.kill();
  if (engine::ui::Image* glow = _Glow.get()) glow->setEnabled(false);
  if (engine::ParticleSystem* rays = _Particle.get()) {
    rays->stop(true);
    rays->clear(true);
  }
}

void Orb::Glow() {
  engine::ui::Image* glow = _Glow.get();
  if (!glow) return;
  glow_.kill();
  // The killed fade may have stopped at some middle alpha, so the new one starts again from 0.
  glow->color = engine::Color::white().withAlpha(0);
  glow->setEnabled(true);
  glow_ = engine::tween::fade(*glow, 1, 1).setLoops(engine::tween::kInfiniteLoops, engine::tween::LoopType::Yoyo);
}

void Orb::Rays() {
  if (engine::ParticleSystem* rays = _Particle.get()) rays->play(true);
}
