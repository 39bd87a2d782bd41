/*
 * Checks how Level stores its grid: row widths, the spare row below the playable ones, the limits
 * of valid cells, the search for the lowest bubble and the clearing of a cell. Tests that need
 * bubbles build them from text rows through the shared board fixture.
 */
#include <gtest/gtest.h>

#include "tests/board/model/BoardFixture.h"

using namespace boardtest;

TEST(Board, NewLevelAlternatesRowWidthsAndHasASpareRow) {
  Level level(5, 11);
  EXPECT_EQ(level.Rows, 5);
  EXPECT_EQ(level.evenWidth, 11);
  EXPECT_EQ(level.oddWidth, 10);
  std::vector<std::size_t> widths;
  for (const auto& row : level.Tiles) widths.push_back(row.size());
  // Five playable rows alternate 11 and 10; the sixth is the spare row and has full width although
  // its index is odd.
  EXPECT_EQ(widths, (std::vector<std::size_t>{11, 10, 11, 10, 11, 11}));
  EXPECT_EQ(level.GetTile(5, 0), nullptr);
  // The printed text includes the spare row, so there are six lines for five playable rows.
  EXPECT_EQ(level.ToString(), "OOOOOOOOOOO\nOOOOOOOOOO\nOOOOOOOOOOO\nOOOOOOOOOO\nOOOOOOOOOOO\nOOOOOOOOOOO\n");
}

TEST(Board, AddBottomRowTurnsTheSpareRowPlayableFirst) {
  Level level(5, 11);
  level.AddBottomRow();
  // The first call raises Rows by two, from 5 to 7: the spare row joins and one row is added. The
  // second adds only one, and storage has gone from 6 rows to 8.
  EXPECT_EQ(level.Rows, 7);
  level.AddBottomRow();
  EXPECT_EQ(level.Rows, 8);
  EXPECT_EQ(level.Tiles.size(), 8u);
}

TEST(Board, TileValidityIsBoundedOnEverySide) {
  Level level(4, 11);
  struct Case {
    int row, column;
    bool valid;
  };
  // Column 10 is valid in row 0 but not in row 1, which is one shorter. Row 4 is the spare row and
  // counts as invalid although it is stored.
  for (auto c : std::vector<Case>{{0, 0, true},
                                  {0, 10, true},
                                  {1, 9, true},
                                  {1, 10, false},
                                  {-1, 0, false},
                                  {0, -1, false},
                                  {3, 9, true},
                                  {4, 0, false},
                                  {100, 0, false}}) {
    EXPECT_EQ(level.IsValidTile(c.row, c.column), c.valid) << c.row << "," << c.column;
    if (!c.valid) {
      EXPECT_EQ(level.GetTile(c.row, c.column), nullptr);
    }
  }
}

TEST(Board, GroundBubbleIsTheLeftmostOfTheLowestRow) {
  Board b({"RRR", " G.", "..B B"}, 5);
  EXPECT_EQ(b.level.GetGroundBubble(), b.at(2, 2));
  EXPECT_EQ(b.level.GetGround(), 2);
}

TEST(Board, GroundBubbleSkipsWingsInFlight) {
  Board b({"RRR", " ..", "F.."}, 5);
  auto& winged = b.as<ColorBubble>(2, 0);
  // Wings alone do not exclude a bubble; only the flight does, after which the search passes the
  // empty row 1 and finds row 0.
  EXPECT_EQ(b.level.GetGroundBubble(), &winged);
  winged.wings->isFlyingToNewLocation = true;
  EXPECT_EQ(b.level.GetGroundBubble(), b.at(0, 0));
}

TEST(Board, EmptyBoardHasNoGround) {
  Level level(3, 11);
  EXPECT_EQ(level.GetGroundBubble(), nullptr);
  // -1 is the row reported when there is no bubble.
  EXPECT_EQ(level.GetGround(), -1);
}

TEST(Board, ClearCellOnlyWhenItStillHoldsTheBubble) {
  Board b({"RG"}, 2);
  Bubble* red = b.at(0, 0);
  Bubble* green = b.at(0, 1);
  green->Row = 0;
  green->Column = 0;  // claims the red bubble's cell
  // The cell at green's recorded position holds another bubble, so nothing may be cleared;
  // otherwise a stale position would remove red from the grid.
  b.level.ClearCellIfHolds(green);
  EXPECT_EQ(b.at(0, 0), red);
  b.level.ClearCellIfHolds(red);
  EXPECT_EQ(b.at(0, 0), nullptr);
}
