#pragma once
// A level definition: size, shots, star scores, charge rates, the starting
// board, colours and goals. Read-only once loaded (LevelInfoLoader checks it).
#include <memory>
#include <string>
#include <vector>

#include "board/model/LevelGoal.h"
#include "board/model/TileInfo.h"
#include "foundation/events/GameTypes.h"

struct LevelInfo {
  /// From 1; the level's key in its chapter and in the stored level data.
  int Number = 0;
  int Rows = 0;
  /// Cells of an even row (odd rows have one fewer); 2 … 11.
  int Columns = 11;
  /// Bubbles the player may shoot (not counted on timer levels).
  int NumBubbles = 0;
  int Star1Score = 0;
  int Star2Score = 0;
  int Star3Score = 0;
  /// Charge added to the charge orb per destruction wave, and per fed bubble.
  float chargedShotMatchFillRate = 0;
  float chargedShotBubbleFillRate = 0;
  /// Name of the background picture.
  std::string BackgroundSprite;
  /// The starting board, row 0 first; exactly Rows rows.
  std::vector<LevelRow> Tiles;
  std::vector<ColorBubbleType> AvailableColors;
  /// At least one; the first goal's kind is the level's kind.
  std::vector<std::shared_ptr<const LevelGoal>> Goals;
  bool areStartingBubbleSet = false;
  ColorBubbleType startingBubbleFirst = ColorBubbleType::Red;
  ColorBubbleType startingBubbleSecond = ColorBubbleType::Red;
  bool arePlayerBubblesDefined = false;
  /// Fixed sequences of player colours; play does not use them.
  std::vector<FixedBubbleSequence> fixedPlayerBubbles;

  /// Authoring aid: every colour in enumeration order.
  void Initialize();
  /// Authoring aid: number of colour and random-colour tile records.
  int getTotalBubbleCount() const;
  /// The kind of the first goal (ClearAllBubbles when there is none).
  LevelObjectiveType levelType() const;
  /// The record of a cell, or null (empty or outside the board).
  const TileInfo* tileAt(int row, int column) const;
};
