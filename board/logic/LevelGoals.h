#pragma once
// What each kind of level goal asks and says: its test against the attempt,
// its objective texts and the texts it gives the continue popup. The goal
// records themselves come from the level definition.
//
//   kind        header      description              complete when
//   Clear       "CLEAR"     "Clear all Bubbles"      no cell holds a colour bubble
//   Timer       "INCOMING"  "Stop the Bubbles"       as Clear
//   Collect     "COLLECT"   "Collect all Recipes"    collected count >= Amount
//   Bird        "HELP"      "Help the Bird Escape"   the bird is in row 0
#include <memory>
#include <string>
#include <vector>

#include "board/model/LevelGoal.h"

class GameState;
class Level;

/// The two texts a goal gives the continue popup.
struct ContinuePopupTexts {
  std::string header;
  std::string description;
  bool operator==(const ContinuePopupTexts&) const = default;
};

struct LevelGoals {
  static bool IsComplete(const LevelGoal& goal, const GameState& state);
  static std::string objectiveHeader(const LevelGoal& goal);
  static std::string objectiveDescription(const LevelGoal& goal);
  static ContinuePopupTexts getContinuePopupText(const LevelGoal& goal, const GameState& state);
  /// Every goal complete, asked in order up to the first incomplete one; no goals: complete.
  static bool allComplete(const std::vector<std::shared_ptr<const LevelGoal>>& goals, const GameState& state);

  /// Cells holding a colour bubble (chameleons included).
  static int colourBubbleCount(const Level& level);
  /// The largest Row of any bubble on the board, 0 when it is empty.
  static int lowestBubbleRow(const Level& level);
};
