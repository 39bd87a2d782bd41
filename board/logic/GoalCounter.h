#pragma once
// The objective counter of the head-up display. Main thread only.
#include "foundation/events/GameTypes.h"

class Level;

class GoalCounter {
 public:
  virtual ~GoalCounter() = default;
  /// The level's kind (its first goal), at every attempt.
  virtual void setGoal(LevelObjectiveType type) = 0;
  /// Recounts from the board; `birdRow` is the bird's row (0 without a bird).
  virtual void updateObjectiveCount(const Level& level, int birdRow) = 0;
};
