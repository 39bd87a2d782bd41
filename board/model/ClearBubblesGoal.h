#pragma once
// Clear every colour bubble from the board.
#include "board/model/LevelGoal.h"

class ClearBubblesGoal : public LevelGoal {
 public:
  LevelObjectiveType GetLevelType() const override { return LevelObjectiveType::ClearAllBubbles; }
};
