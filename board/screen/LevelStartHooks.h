#pragma once
// What the start popup tells the tutorial controller and asks the map: an
// interface slot of the runtime (`rt.use<LevelStartHooks>()`). The tutorials
// and the map provide it; the default has no pre-game tutorial and no chapter
// chest. Main thread only.
#include <memory>
#include <optional>

#include "foundation/events/GameTypes.h"

class StartGamePopup;
namespace engine {
class Runtime;
}

class LevelStartHooks {
 public:
  virtual ~LevelStartHooks() = default;
  /// The popup is being filled for `levelNumber`.
  virtual void InitializeStartGamePopup(int levelNumber, StartGamePopup& popup) = 0;
  /// `type` is taught on this level (its toggle has just been granted and unlocked).
  virtual void setupForPGBTutorial(PGBType type, StartGamePopup& popup) = 0;
  /// The star total of the scene's chapter chest (the map), or none off the map.
  virtual std::optional<int> chapterStarsCount() = 0;
  /// The slot's default: nothing to teach, no chest.
  static std::unique_ptr<LevelStartHooks> makeDefault(engine::Runtime& rt);
};
