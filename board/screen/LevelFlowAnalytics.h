#pragma once
// The analytics a level attempt reports: an interface slot of the runtime
// (`rt.use<LevelFlowAnalytics>()`). The online services provide it; the
// default logs each event. The level-up comes from the turn controller, which
// the game scene hands this slot's implementation as its LevelAnalytics.
// Main thread only.
#include <memory>

#include "board/logic/LevelAnalytics.h"

namespace engine {
class Runtime;
}

class LevelFlowAnalytics : public LevelAnalytics {
 public:
  virtual void trackLevelStarted(int levelNumber) = 0;
  virtual void trackLevelFailed() = 0;
  /// The slot's default: logs the event.
  static std::unique_ptr<LevelFlowAnalytics> makeDefault(engine::Runtime& rt);
};
