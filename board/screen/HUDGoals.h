#pragma once
// HUDGoals: the objective counter of the head-up display, an icon by the
// level's kind and a count read from the board:
//   ClearAllBubbles, Timer   colour bubbles left (chameleons included), so it
//                            reaches 0 exactly when the goal is met
//   CollectObjects           collectable bubbles left on the board
//   BirdEscape               the bird's row (0 without a bird)
// Main thread only.
#include "board/logic/GoalCounter.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class HUDGoals : public engine::Component, public GoalCounter {
 public:
  LevelObjectiveType currentObjectiveType = LevelObjectiveType::ClearAllBubbles;
  engine::SpritePtr imgClearBubbles, imgCollectible, imgBird;
  engine::Ref<engine::ui::Image> imgObjective;
  engine::Ref<engine::ui::Text> txtObjectiveCount;

  void setGoal(LevelObjectiveType type) override;
  void updateObjectiveCount(const Level& level, int birdRow) override;
  /// The count `updateObjectiveCount` shows for the current kind.
  int objectiveCount(const Level& level, int birdRow) const;
};
