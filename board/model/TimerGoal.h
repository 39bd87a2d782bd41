#pragma once
// Clear every colour bubble before the descending board reaches the bottom line.
#include "board/model/LevelGoal.h"

class TimerGoal : public LevelGoal {
 public:
  /// Descent speed: the board moves Speed / 1000 rows every frame.
  int Speed = 0;
  LevelObjectiveType GetLevelType() const override { return LevelObjectiveType::Timer; }
};
