#pragma once
// Help the bird climb through cleared cells to the top row.
#include "board/model/LevelGoal.h"

class BirdEscapeGoal : public LevelGoal {
 public:
  LevelObjectiveType GetLevelType() const override { return LevelObjectiveType::BirdEscape; }
};
