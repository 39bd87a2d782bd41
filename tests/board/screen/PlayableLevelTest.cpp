/*
 * Pins down which level definitions playable_level::problem() accepts and the exact text it gives
 * for the others. An empty string means the level is fit. One test runs it over each shipped
 * level, the other over copies of a fit level with one thing spoiled in each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/model/ClearBubblesGoal.h"
#include "board/model/LevelInfo.h"
#include "board/model/LevelInfoLoader.h"
#include "board/screen/PlayableLevel.h"
#include "board/screen/ShippedLevels.h"

namespace {

/// A fit 3 × 5 level, every cell a red bubble.
LevelInfo fit() {
  LevelInfo info;
  info.Number = 7;
  info.Rows = 3;
  info.Columns = 5;
  info.NumBubbles = 10;
  info.Star1Score = 100;
  info.Star2Score = 200;
  info.Star3Score = 300;
  info.AvailableColors = {ColorBubbleType::Red};
  info.Goals = {std::make_shared<ClearBubblesGoal>()};
  for (int r = 0; r < info.Rows; ++r) {
    LevelRow row;
    // Odd rows hold one cell fewer than even ones: with 5 columns the rows have 5, 4 and 5 cells.
    for (int c = 0; c < (r % 2 ? 4 : 5); ++c) row.Tiles.push_back(std::make_shared<BubbleTileInfo>());
    info.Tiles.push_back(row);
  }
  return info;
}

TEST(PlayableLevel, EveryShippedLevelIsFit) {
  ShippedLevels shipped;
  for (int n = 1; n <= ShippedLevels::count(); ++n) {
    auto info = shipped.getLevelInfo(n);
    // Stops the test on a missing level, since the next line dereferences it.
    ASSERT_TRUE(info) << n;
    EXPECT_EQ(playable_level::problem(*info), "") << n;
  }
}

TEST(PlayableLevel, DefinitionsThatWouldMissizeTheBoardAreRefused) {
  struct Case {
    const char* name;
    // Edits a fresh level in place; the `problem` beside it is the full message expected
    // afterwards.
    std::function<void(LevelInfo&)> spoil;
    std::string problem;
  } cases[] = {
      {"no rows", [](LevelInfo& i) { i.Rows = 0; }, "Rows is 0, needs 1 to 200"},
      {"too wide", [](LevelInfo& i) { i.Columns = 12; }, "Columns is 12, needs 2 to 11"},
      {"too narrow", [](LevelInfo& i) { i.Columns = 1; }, "Columns is 1, needs 2 to 11"},
      {"rows missing", [](LevelInfo& i) { i.Rows = 4; }, "Tiles has 3 rows, needs 4"},
      {"short row", [](LevelInfo& i) { i.Tiles[1].Tiles.pop_back(); }, "Tiles[1] has 3 cells, needs 4"},
      {"odd row read as even",
       [](LevelInfo& i) {
         // With 4 columns an even row needs 4 cells and an odd one 3. Row 0 is cut to 3, the
         // length of an odd row. Rows 1 and 2 keep 4 and 5 cells and no longer fit either, so the
         // expected text also shows that the first bad row is the one reported.
         i.Columns = 4;
         i.Tiles[0].Tiles.resize(3);
       },
       "Tiles[0] has 3 cells, needs 4"},
      {"no third star", [](LevelInfo& i) { i.Star3Score = 0; }, "star scores 100, 200, 0 are not positive and rising"},
      {"stars out of order", [](LevelInfo& i) { i.Star2Score = 400; },
       "star scores 100, 400, 300 are not positive and rising"},
      {"no colours", [](LevelInfo& i) { i.AvailableColors.clear(); }, "AvailableColors is empty"},
      {"no goals", [](LevelInfo& i) { i.Goals.clear(); }, "Goals is empty"},
      {"a null goal", [](LevelInfo& i) { i.Goals.push_back(nullptr); }, "Goals holds an empty entry"},
  };
  // The untouched level must pass first, or the messages below could come from the base level and
  // not from the spoiling.
  EXPECT_EQ(playable_level::problem(fit()), "");
  for (const Case& c : cases) {
    // Built anew for each case, so one spoiled field never carries over into the next.
    LevelInfo info = fit();
    c.spoil(info);
    EXPECT_EQ(playable_level::problem(info), c.problem) << c.name;
  }
}

}  // namespace
