/*
 * Shows a level's goal as an icon and a number: the type stored by setGoal decides what later
 * updateObjectiveCount calls count.
 */
#include "board/screen/HUDGoals.h"

#include <string>

#include "board/logic/LevelGoals.h"
#include "board/model/CollectableBubble.h"
#include "board/model/Level.h"

void HUDGoals::setGoal(LevelObjectiveType type) {
  // Stored before the icon check, so counting follows the new goal even without an icon.
  currentObjectiveType = type;
  engine::ui::Image* icon = imgObjective.get();
  if (!icon) return;
  switch (type) {
    case LevelObjectiveType::BirdEscape: icon->sprite = imgBird; break;
    case LevelObjectiveType::CollectObjects: icon->sprite = imgCollectible; break;
    default: icon->sprite = imgClearBubbles; break;
  }
}

int HUDGoals::objectiveCount(const Level& level, int birdRow) const {
  switch (currentObjectiveType) {
    case LevelObjectiveType::BirdEscape: return birdRow;
    case LevelObjectiveType::CollectObjects: {
      int n = 0;
      // A null cell fails the cast and adds 0, so two collectables among empty cells give 2.
      for (const auto& row : level.Tiles)
        for (const Bubble* b : row) n += dynamic_cast<const CollectableBubble*>(b) != nullptr;
      return n;
    }
    default: return LevelGoals::colourBubbleCount(level);
  }
}

void HUDGoals::updateObjectiveCount(const Level& level, int birdRow) {
  // With no text set, the board is not counted at all.
  if (engine::ui::Text* t = txtObjectiveCount.get()) t->text = std::to_string(objectiveCount(level, birdRow));
}
