#pragma once
// The charge orb's glow and rays. The glow fades in and out without end while
// the orb is at least half full; Glow and Stop each end the glow running
// before, so repeated fills never pile up animations on the image.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class ParticleSystem;
namespace ui {
class Image;
}
}  // namespace engine

class Orb : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _Glow;
  engine::Ref<engine::ParticleSystem> _Particle;

  /// Glow off, rays stopped and cleared. Also on the orb's first frame.
  void Stop();
  /// White at alpha 0, then alpha to 1 over 1 s and back, endlessly.
  void Glow();
  /// The rays play.
  void Rays();
  /// The running glow, if any (tests).
  const engine::tween::Tween& glowTween() const { return glow_; }

 protected:
  void start() override { Stop(); }

 private:
  engine::tween::Tween glow_;
};
