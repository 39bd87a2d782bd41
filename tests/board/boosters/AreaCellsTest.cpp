/*
 * Checks the arithmetic behind the boosters on plain values, without a scene. Cells are row and
 * column pairs on a staggered board: even rows hold 11 cells, odd rows 10, and the neighbours
 * above and below shift by a column with the row's parity. The blast areas and the marker grid
 * both have to follow that layout. The charge meter and the win bonus stand apart from it and are
 * checked with short runs of numbers.
 */
#include <gtest/gtest.h>

#include "board/boosters/AreaCells.h"
#include "board/boosters/ChargeMeter.h"
#include "board/boosters/MarkerGrid.h"
#include "board/boosters/WinBonus.h"

using area_cells::Cell;

// The eighteen cells are the six neighbours and the twelve beyond them; the centre is not in the
// list.
TEST(AreaChargedShot, EighteenCellsInOrder) {
  const auto even = area_cells::chargedShotCells(4, 5);
  const std::array<Cell, 18> expectedEven = {{{4, 4},
                                              {4, 3},
                                              {3, 4},
                                              {3, 3},
                                              {2, 4},
                                              {2, 5},
                                              {3, 5},
                                              {3, 6},
                                              {2, 6},
                                              {4, 6},
                                              {4, 7},
                                              {5, 5},
                                              {5, 6},
                                              {6, 6},
                                              {6, 5},
                                              {5, 4},
                                              {5, 3},
                                              {6, 4}}};
  EXPECT_EQ(even, expectedEven);
  // An odd row's upper and lower neighbours are (r±1, c) and (r±1, c+1).
  const auto odd = area_cells::chargedShotCells(3, 5);
  // The enum values serve as indexes into the array, so the enum and the order above have to
  // change together.
  EXPECT_EQ(odd[static_cast<int>(area_cells::ChargedShotCell::topLeft)], (Cell{2, 5}));
  EXPECT_EQ(odd[static_cast<int>(area_cells::ChargedShotCell::topRight)], (Cell{2, 6}));
  EXPECT_EQ(odd[static_cast<int>(area_cells::ChargedShotCell::bottomLeft)], (Cell{4, 5}));
  EXPECT_EQ(odd[static_cast<int>(area_cells::ChargedShotCell::bottomRight)], (Cell{4, 6}));
}

TEST(AreaChargedShot, OffBoardCellsAreDropped) {
  // Row 0 takes nothing above it: the seven upper cells go.
  for (const Cell& c : area_cells::chargedShotArea(0, 5)) EXPECT_GE(c.row, 0);
  EXPECT_EQ(area_cells::chargedShotArea(0, 5).size(), 11u);
  // Column 0 of an even row skips the eight cells left of it.
  EXPECT_EQ(area_cells::chargedShotArea(4, 0).size(), 10u);
  // The right end of an odd row stops at column 9, of an even row at 10.
  for (const Cell& c : area_cells::chargedShotArea(3, 9)) EXPECT_LT(c.column, area_cells::rowCells(c.row));
  // Each cell is measured against its own row: from (4, 10) the cell (2, 10) stays, as row 2 holds
  // 11, but (3, 10) goes, as row 3 holds 10.
  for (const Cell& c : area_cells::chargedShotArea(4, 10)) EXPECT_LT(c.column, area_cells::rowCells(c.row));
  // Rows below any board stay.
  EXPECT_EQ(area_cells::chargedShotArea(40, 5).size(), 18u);
}

TEST(AreaHorizontalBomb, WholeFixedRow) {
  EXPECT_EQ(area_cells::horizontalBombRow(2).size(), 11u);
  EXPECT_EQ(area_cells::horizontalBombRow(3).size(), 10u);
  EXPECT_EQ(area_cells::horizontalBombRow(3).back(), (Cell{3, 9}));
  EXPECT_TRUE(area_cells::horizontalBombRow(-1).empty());
}

TEST(AreaMarkers, OneMarkerPerSlotAndNoSlotPastARow) {
  MarkerGrid<int> grid;
  grid.build(3);
  // Three rows asked for give 103, so the valid rows run from 0 to 102.
  EXPECT_EQ(grid.rowCount(), 103);
  // The grid is given plain pointers to these locals, so it must never delete a marker.
  int a = 1, b = 2;
  EXPECT_TRUE(grid.place(1, 9, &a));
  EXPECT_FALSE(grid.place(1, 9, &b));  // taken
  EXPECT_EQ(grid.at(1, 9), &a);
  // Past the 10 cells of an odd row, past the 11 of an even one, negative, below the grid.
  for (Cell c : {Cell{1, 10}, Cell{2, 11}, Cell{-1, 0}, Cell{0, -1}, Cell{103, 0}, Cell{2, 12}}) {
    EXPECT_FALSE(grid.place(c.row, c.column, &b)) << c.row << "," << c.column;
    EXPECT_EQ(grid.at(c.row, c.column), nullptr);
    EXPECT_EQ(grid.take(c.row, c.column), nullptr);
  }
  EXPECT_TRUE(grid.place(102, 10, &b));
  std::vector<int*> back;
  // clear passes the held markers to the callback, row 1 before row 102, and leaves the grid
  // empty, so an owner can take them back.
  grid.clear([&](int* m) { back.push_back(m); });
  EXPECT_EQ(back, (std::vector<int*>{&a, &b}));
  EXPECT_EQ(grid.count(), 0);
}

TEST(ChargeMeterLevels, ClampAndThresholds) {
  ChargeMeter m;
  EXPECT_FALSE(m.addProvisional(0.9f));
  // 0.9 + 0.3 is held at 1, and the return value tells that the meter is full. The shown level is
  // counted apart and still stands at 0.
  EXPECT_TRUE(m.addProvisional(0.3f));
  EXPECT_EQ(m.provisional(), 1.f);
  auto s = m.addShown(0.4f);
  EXPECT_FALSE(s.glow);
  s = m.addShown(0.1f);
  // 0.4 + 0.1 reaches the glow threshold; half itself counts.
  EXPECT_TRUE(s.glow);
  EXPECT_FALSE(s.full);
  s = m.addShown(0.9f);
  EXPECT_TRUE(s.full);
  EXPECT_EQ(m.shown(), 1.f);
  m.addShown(-5);
  EXPECT_EQ(m.shown(), 0.f);
  m.reset();
  EXPECT_EQ(m.provisional(), 0.f);
}

TEST(WinBonusPositions, Table) {
  using engine::Vec2;
  EXPECT_TRUE(win_bonus::endPositions(0).empty());
  EXPECT_EQ(win_bonus::endPositions(1), (std::vector<Vec2>{{0, 0.5f}}));
  EXPECT_EQ(win_bonus::endPositions(2), (std::vector<Vec2>{{-1, 0.25f}, {1, 0.25f}}));
  EXPECT_EQ(win_bonus::endPositions(3), (std::vector<Vec2>{{-1, 0.25f}, {0, 0.5f}, {1, 0.25f}}));
  EXPECT_EQ(win_bonus::endPositions(4), (std::vector<Vec2>{{-2, 0}, {-1, 0.25f}, {0, 0.5f}, {1, 0.25f}}));
  const auto nine = win_bonus::endPositions(9);
  ASSERT_EQ(nine.size(), 9u);
  EXPECT_EQ(nine[7], (Vec2{-1, -0.25f}));
  EXPECT_EQ(nine[8], (Vec2{-2, 0}));
  EXPECT_EQ(win_bonus::burstScore(0), 1000);
  // The index starts at 0, so index 4 is the fifth burst and pays 5 x 1000.
  EXPECT_EQ(win_bonus::burstScore(4), 5000);
}
