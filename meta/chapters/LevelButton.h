#pragma once
// One level pin of a chapter view: what the chapter view tells it. Its looks,
// press and animations belong to the map.
#include "engine/core/Component.h"
#include "foundation/events/GameTypes.h"

class LevelButton : public engine::Component {
 public:
  int levelNumber = 0;
  /// The kind of the level's first goal.
  LevelObjectiveType levelGoal = LevelObjectiveType::ClearAllBubbles;
  /// The chapter's content holds a level definition for this pin (name as spelled).
  bool levelExsists = false;
};
