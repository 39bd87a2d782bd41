/*
 * A goal record that reports CollectObjects and does no counting itself; Amount stays 0 until it
 * is set.
 */
#pragma once
// Collect `Amount` collectables of one kind.
#include "board/model/LevelGoal.h"

class CollectCollectablesGoal : public LevelGoal {
 public:
  CollectableBubbleType collectibleType = CollectableBubbleType::Recipe;
  int Amount = 0;
  LevelObjectiveType GetLevelType() const override { return LevelObjectiveType::CollectObjects; }
};
