#pragma once
// Where level definitions come from: an interface slot of the runtime
// (`rt.use<LevelSource>()`). The chapter content store provides it; until
// then the default serves the levels shipped with the game (ShippedLevels.h).
// Main thread only.
#include <memory>

struct LevelInfo;
namespace engine {
class Runtime;
}

class LevelSource {
 public:
  virtual ~LevelSource() = default;
  /// The definition of level `number`, or null when no package holds it.
  virtual std::shared_ptr<const LevelInfo> getLevelInfo(int number) = 0;
  /// The slot's default: the shipped levels.
  static std::unique_ptr<LevelSource> makeDefault(engine::Runtime& rt);
};
