#pragma once
// A level's goal. The first goal of a level sets the level's kind.
#include "foundation/events/GameTypes.h"

class LevelGoal {
 public:
  virtual ~LevelGoal() = default;
  virtual LevelObjectiveType GetLevelType() const = 0;
};
