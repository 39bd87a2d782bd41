#pragma once
// The lives service as a level attempt uses it: an interface slot of the
// runtime (`rt.use<LifeBank>()`). The economy provides it; the default lets
// any player play and logs a life taken, storing nothing. Main thread only.
#include <memory>

namespace engine {
class Runtime;
}

class LifeBank {
 public:
  virtual ~LifeBank() = default;
  /// One life less (a lost or abandoned level).
  virtual void RemoveLife() = 0;
  /// A level may start: a life to spend, or unlimited lives running.
  virtual bool CanPlay() const = 0;
  /// The slot's default: anyone may play; a life taken is logged.
  static std::unique_ptr<LifeBank> makeDefault(engine::Runtime& rt);
};
