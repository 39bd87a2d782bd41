/*
 * Answers, for each kind of goal, whether an attempt has met it and which texts describe it,
 * choosing by GetLevelType. Nothing is cached or changed: the tests recount the board or read the
 * attempt's tallies, so an answer is as current as those. The continue texts use the same measures
 * as the tests, apart from Timer, which reports the lowest row instead of the bubble count.
 */
#include "board/logic/LevelGoals.h"

#include <algorithm>

#include "board/logic/GameState.h"
#include "board/model/Bubble.h"
#include "board/model/CollectCollectablesGoal.h"
#include "board/model/ColorBubble.h"
#include "board/model/Level.h"

namespace {
ContinuePopupTexts soClose(int n, const char* what) {
  return {"So Close!", "Only " + std::to_string(n) + " " + what + " remaining"};
}
}  // namespace

// The cast gives null for an empty cell as well as for another kind of bubble, so neither is
// counted.
int LevelGoals::colourBubbleCount(const Level& level) {
  int n = 0;
  for (const auto& row : level.Tiles)
    for (const Bubble* b : row)
      if (dynamic_cast<const ColorBubble*>(b)) ++n;
  return n;
}

int LevelGoals::lowestBubbleRow(const Level& level) {
  // Starting at 0 makes an empty board and one with bubbles in row 0 alone give the same result.
  int lowest = 0;
  for (const auto& row : level.Tiles)
    for (const Bubble* b : row)
      if (b) lowest = std::max(lowest, b->Row);
  return lowest;
}

bool LevelGoals::IsComplete(const LevelGoal& goal, const GameState& state) {
  switch (goal.GetLevelType()) {
    case LevelObjectiveType::ClearAllBubbles:
    // An attempt without a board counts as cleared.
    case LevelObjectiveType::Timer: return !state.level || colourBubbleCount(*state.level) == 0;
    case LevelObjectiveType::CollectObjects: {
      const auto* collect = dynamic_cast<const CollectCollectablesGoal*>(&goal);
      // A goal record that is not a CollectCollectablesGoal stays incomplete.
      return collect && state.collected(collect->collectibleType) >= collect->Amount;
    }
    case LevelObjectiveType::BirdEscape: return state.birdRow == 0;
  }
  return false;
}

std::string LevelGoals::objectiveHeader(const LevelGoal& goal) {
  switch (goal.GetLevelType()) {
    case LevelObjectiveType::ClearAllBubbles: return "CLEAR";
    case LevelObjectiveType::Timer: return "INCOMING";
    case LevelObjectiveType::CollectObjects: return "COLLECT";
    case LevelObjectiveType::BirdEscape: return "HELP";
  }
  return {};
}

std::string LevelGoals::objectiveDescription(const LevelGoal& goal) {
  switch (goal.GetLevelType()) {
    case LevelObjectiveType::ClearAllBubbles: return "Clear all Bubbles";
    case LevelObjectiveType::Timer: return "Stop the Bubbles";
    case LevelObjectiveType::CollectObjects: return "Collect all Recipes";
    case LevelObjectiveType::BirdEscape: return "Help the Bird Escape";
  }
  return {};
}

ContinuePopupTexts LevelGoals::getContinuePopupText(const LevelGoal& goal, const GameState& state) {
  switch (goal.GetLevelType()) {
    case LevelObjectiveType::ClearAllBubbles: {
      const int n = state.level ? colourBubbleCount(*state.level) : 0;
      // The limit itself still counts as close: 30 bubbles give "Only 30 bubbles remaining", 31
      // give the failure text.
      if (n > 30) return {"Out Of Bubbles", "You failed to clear all the bubbles"};
      return soClose(n, "bubbles");
    }
    case LevelObjectiveType::Timer: {
      const int n = state.level ? lowestBubbleRow(*state.level) : 0;
      if (n > 9) return {"Bottom Reached", "You failed to clear bubbles fast enough"};
      return soClose(n, "rows");
    }
    case LevelObjectiveType::CollectObjects: {
      const auto* collect = dynamic_cast<const CollectCollectablesGoal*>(&goal);
      // With Amount 5 and 3 collected, n is 2 and the close text is used.
      const int n = collect ? collect->Amount - state.collected(collect->collectibleType) : 0;
      if (n > 3) return {"Out Of Bubbles", "You failed to collect all the recipes"};
      return soClose(n, "recipes");
    }
    case LevelObjectiveType::BirdEscape: {
      const int n = state.birdRow;
      if (n > 9) return {"Out of Bubbles", "You failed to reach the top"};
      return soClose(n, "rows");
    }
  }
  return {};
}

bool LevelGoals::allComplete(const std::vector<std::shared_ptr<const LevelGoal>>& goals, const GameState& state) {
  // Null entries are skipped, so a list holding nothing else is complete, like an empty one.
  for (const auto& g : goals)
    if (g && !IsComplete(*g, state)) return false;
  return true;
}
