/*
 * Checks the grid geometry in LevelUtils: neighbours, same-colour groups, rings, floating islands
 * and the conversion between cells and world positions. Boards are written as text rows, and
 * results are turned into row and column pairs so they can be compared as lists. The order of a
 * list is part of most expectations, so a change in the walking order fails here even when the set
 * of cells is right. Rows of odd index are shifted right by about half a cell, which is why many
 * cases come in an even and an odd form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/board/model/BoardFixture.h"

using namespace boardtest;

// ---- neighbours ---------------------------------------------------------------

TEST(BoardNeighbours, FixedOrderAndRowParity) {
  // A full board, so a neighbour is missing from a list only where the grid ends.
  Board b(fullRows(5, 11));
  struct Case {
    int row, column;
    std::vector<Cell> expected;
  };
  // Neighbours come row by row from the top and left to right. The columns above and below depend
  // on parity: (2,5) touches columns 4 and 5 there, while (1,5) touches 5 and 6.
  const std::vector<Case> cases = {
      {2, 5, {{1, 4}, {1, 5}, {2, 4}, {2, 6}, {3, 4}, {3, 5}}},  // even row
      {1, 5, {{0, 5}, {0, 6}, {1, 4}, {1, 6}, {2, 5}, {2, 6}}},  // odd row
      {1, 9, {{0, 9}, {0, 10}, {1, 8}, {2, 9}, {2, 10}}},        // last cell of a 10-cell row
      {0, 0, {{0, 1}, {1, 0}}},                                  // top-left corner
      {2, 10, {{1, 9}, {2, 9}, {3, 9}}},                         // right end of an even row
      {4, 3, {{3, 2}, {3, 3}, {4, 2}, {4, 4}}},                  // last playable row: spare row unread
  };
  for (const auto& c : cases)
    EXPECT_EQ(cellsOf(LevelUtils::GetNeighbours(b.level, *b.at(c.row, c.column))), c.expected)
        << "cell " << c.row << "," << c.column;
}

// ---- same-colour groups ----------------------------------------------------------

TEST(BoardMatches, GroupsFromSmallBoards) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Cell start;
    std::vector<Cell> expected;
  };
  // A chameleon, written in lower case, joins a group of its own colour. Blockers, specials,
  // collectables and web cells end the walk, so a red bubble behind one is not reached.
  const std::vector<Case> cases = {
      {"lone red", {"RBR", " BB"}, {0, 0}, {{0, 0}}},
      {"red chameleon joins", {"Rr.", " .."}, {0, 0}, {{0, 0}, {0, 1}}},
      {"blue chameleon does not", {"Rb.", " .."}, {0, 0}, {{0, 0}}},
      {"blocker breaks the line", {"RIR", " .."}, {0, 0}, {{0, 0}}},
      {"special breaks the line", {"RSR", " .."}, {0, 0}, {{0, 0}}},
      {"collectable breaks the line", {"RCR", " .."}, {0, 0}, {{0, 0}}},
      {"web cell breaks the line", {"RWR", " .."}, {0, 0}, {{0, 0}}},
      // Depth first: (0,0) goes right to (0,1), which goes right to (0,2)
      // before anyone reaches (1,0) and its lower neighbour (2,0).
      {"depth-first order", {"RRR", " R.", "R.."}, {0, 0}, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}},
      {"group through odd row", {"R..", " R.", ".R."}, {2, 1}, {{2, 1}, {1, 0}, {0, 0}}},
  };
  for (const auto& c : cases) {
    Board b(c.rows, 3);
    // The walk begins at a colour bubble, so the starting cell has to hold one; the fixture's
    // typed access is used for that.
    auto& start = b.as<ColorBubble>(c.start.row, c.start.column);
    EXPECT_EQ(cellsOf(LevelUtils::GetMatches(b.level, start)), c.expected) << c.name;
  }
}

TEST(BoardMatches, CoversDoNotAffectGrouping) {
  Board b({"RR.", " .."}, 3);
  // The cover is put on after building, so the two bubbles differ in nothing but the ice.
  b.as<ColorBubble>(0, 1).CoverType = CoverType::Ice;
  EXPECT_EQ(LevelUtils::GetMatches(b.level, b.as<ColorBubble>(0, 0)).size(), 2u);
}

// ---- rings ----------------------------------------------------------------------

namespace {
// True hex distance of odd-r offset cells (odd rows shifted right).
int hexDistance(Cell a, Cell b) {
  // Turns an offset cell into three coordinates that sum to zero, undoing the shift of odd rows.
  // Cell (2,5) gives x = 5 - 1 = 4, z = 2 and y = -6; cell (3,5) gives x = 5 - 1 = 4, z = 3 and y
  // = -7.
  auto cube = [](Cell c) {
    const int x = c.column - (c.row - (c.row & 1)) / 2;
    const int z = c.row;
    return std::array<int, 3>{x, -x - z, z};
  };
  auto p = cube(a), q = cube(b);
  // The largest difference on the three axes is the number of steps. For (2,5) and (3,5) the
  // differences are 0, 1 and 1, so they are one step apart, as neighbours should be.
  return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
}
}  // namespace

TEST(BoardRing, RadiusZeroIsTheBubbleAndRadiusOneFollowsTheRingOrder) {
  Board b(fullRows(5, 11));
  const Bubble& centre = *b.at(2, 5);
  EXPECT_EQ(cellsOf(LevelUtils::GetRing(b.level, centre, 0)), (std::vector<Cell>{{2, 5}}));
  // upper-left, upper-right, lower-left, lower-right, left, right
  EXPECT_EQ(cellsOf(LevelUtils::GetRing(b.level, centre, 1)),
            (std::vector<Cell>{{1, 4}, {1, 5}, {3, 4}, {3, 5}, {2, 4}, {2, 6}}));
  // In an odd row the cells above and below move one column to the right, while the order of the
  // six directions stays the same.
  const Bubble& odd = *b.at(3, 5);
  EXPECT_EQ(cellsOf(LevelUtils::GetRing(b.level, odd, 1)),
            (std::vector<Cell>{{2, 5}, {2, 6}, {4, 5}, {4, 6}, {3, 4}, {3, 6}}));
}

// Compares GetRing with a brute-force search over the whole board, for radii 0 to 7 around every
// cell. Centres near an edge are included, so rings cut off by the grid are covered too.
TEST(BoardRing, ListsExactlyTheCellsAtHexDistanceOnAFullBoard) {
  Board b(fullRows(20, 11));
  for (int R = 0; R <= 7; ++R)
    for (int row = 0; row < b.level.Rows; ++row)
      for (int col = 0; col < b.level.widthOfRow(row); ++col) {
        const auto ring = cellsOf(LevelUtils::GetRing(b.level, *b.at(row, col), R));
        std::vector<Cell> expected;
        for (int r2 = 0; r2 < b.level.Rows; ++r2)
          for (int c2 = 0; c2 < b.level.widthOfRow(r2); ++c2)
            if (hexDistance({row, col}, {r2, c2}) == R) expected.push_back({r2, c2});
        // Gives cells an ordering so they can go into a set; the order within a ring is checked by
        // the test above, not here.
        auto key = [](Cell c) { return std::pair{c.row, c.column}; };
        std::set<std::pair<int, int>> got;
        for (Cell c : ring) got.insert(key(c));
        // A set drops repeats, so a smaller set means that the ring listed some cell twice.
        // Without this check the comparison below would hide it.
        ASSERT_EQ(got.size(), ring.size()) << "duplicate in ring " << R << " of " << row << "," << col;
        std::set<std::pair<int, int>> want;
        for (Cell c : expected) want.insert(key(c));
        ASSERT_EQ(got, want) << "ring " << R << " of " << row << "," << col;
      }
}

TEST(BoardRing, SkipsEmptyCells) {
  Board b({"RRR", " .R", "RRR"}, 3);
  // The upper-left cell (1,0) is empty and the row below is not playable, which leaves three of
  // the six.
  EXPECT_EQ(cellsOf(LevelUtils::GetRing(b.level, *b.at(2, 1), 1)), (std::vector<Cell>{{1, 1}, {2, 0}, {2, 2}}));
}

// ---- islands ----------------------------------------------------------------------

TEST(BoardIslands, FloatingIslandsFromSmallBoards) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::vector<Cell>> expected;
  };
  // An island is a connected group with no link to row 0. In the case with every kind, cells wait
  // on a stack and the latest is taken first: (2,0) leaves (2,1) and (3,0) waiting, (3,0) goes
  // next and leads on to (3,1), (2,2) and (2,3), and (2,1) comes out last.
  const std::vector<Case> cases = {
      {"all attached", {"RRRR", " GGG", "BBBB"}, {}},
      {"one hanging bubble", {"RRRR", " ...", "..B."}, {{{2, 2}}}},
      {"two islands in walk order", {"R...", " ...", "I..G", " C.."}, {{{2, 0}, {3, 0}}, {{2, 3}}}},
      {"every kind joins",
       {"....", " ...", "SWIC", " FR."},
       {{{2, 0}, {3, 0}, {3, 1}, {2, 2}, {2, 3}, {2, 1}}}},  // stack order
      {"held through a chain", {"R...", " R..", ".R..", " R.."}, {}},
      {"empty board", {"....", " ..."}, {}},
  };
  for (const auto& c : cases) {
    Board b(c.rows, 4);
    std::vector<std::vector<Cell>> got;
    // The islands are kept in the order found, which follows the rows from the top and then the
    // columns.
    for (const auto& island : LevelUtils::FindFloatingIslands(b.level)) got.push_back(cellsOf(island));
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(BoardIslands, WalksTheRowsAddedBelowTheGrid) {
  Board b({"R...", " ..."}, 4);
  b.level.AddBottomRow();  // Rows 3: the spare row is now playable
  // Rows 2 and 3 lie below the two rows the board was built with. The pair touches nothing above,
  // so it is found only if the walk goes that far down.
  b.place(2, 1, 'G');
  b.place(3, 1, 'G');
  const auto islands = LevelUtils::FindFloatingIslands(b.level);
  ASSERT_EQ(islands.size(), 1u);
  EXPECT_EQ(cellsOf(islands[0]), (std::vector<Cell>{{2, 1}, {3, 1}}));
}

TEST(BoardIslands, FindIslandMarksEveryMemberProcessed) {
  Board b({"RR..", " .G.", "...."}, 4);
  std::vector<Bubble*> processed;
  const auto island = LevelUtils::FindIsland(b.level, b.at(0, 0), processed);
  // (1,1) is reached through (0,1), not from the start cell. The start is in row 0, so FindIsland
  // itself does not care whether the group is attached.
  EXPECT_EQ(cellsOf(island), (std::vector<Cell>{{0, 0}, {0, 1}, {1, 1}}));
  EXPECT_EQ(processed.size(), 3u);
  // A null start gives an empty island instead of a failure.
  EXPECT_TRUE(LevelUtils::FindIsland(b.level, nullptr, processed).empty());
}

// ---- positions ----------------------------------------------------------------------

TEST(BoardPositions, GridPositionFormula) {
  const auto layout = ScreenLayoutInfo::forBoard(1.f, 1.f, 10, 11);  // total width 10.01
  struct Case {
    int row, column;
    float x, y;
  };
  // With bubble size 1, columns are 0.91 apart and 11 of them make 10.01, so the left edge is at
  // -5.005 and the first centre half a step further in. Rows are 0.85 apart below a gap of 0.11:
  // row 4 lies at 2 - 0.11 - 3.825 = -1.935. The shift of an odd row is 0.5, not half a column
  // step.
  for (auto c : std::vector<Case>{{0, 0, -5.005f + 0.455f, 2.f - 0.11f - 0.425f},
                                  {1, 0, -5.005f + 0.455f + 0.5f, 2.f - 0.11f - 1.275f},
                                  {0, 10, -5.005f + 0.455f + 9.1f, 2.f - 0.11f - 0.425f},
                                  {4, 3, -5.005f + 0.455f + 2.73f, 2.f - 0.11f - 0.85f * 4.5f}}) {
    const auto p = LevelUtils::getGamePositionFromGridPosition(c.row, c.column, layout, 2.f);
    EXPECT_NEAR(p.x, c.x, 1e-5) << c.row << "," << c.column;
    EXPECT_NEAR(p.y, c.y, 1e-5) << c.row << "," << c.column;
    EXPECT_EQ(p.z, 0.f);
  }
}

TEST(BoardPositions, TopRowCellFromWorldX) {
  const auto layout = ScreenLayoutInfo::forBoard(0.63f, 0.63f, 10, 11);
  for (int col = 0; col < 11; ++col) {
    const auto p = LevelUtils::getGamePositionFromGridPosition(0, col, layout, 3.f);
    // The y of -1 is deliberately not that of row 0: only x selects the cell, and the returned
    // position has the y of the top row.
    const auto info = LevelUtils::getEmptyTileInfoFromGamePosition({p.x, -1.f}, layout, 3.f);
    EXPECT_EQ(info.Row, 0);
    EXPECT_EQ(info.Column, col);
    EXPECT_NEAR(info.Position.x, p.x, 1e-5);
    EXPECT_NEAR(info.Position.y, p.y, 1e-5);
  }
  const float step = 0.91f * 0.63f;
  const float x0 = LevelUtils::getGamePositionFromGridPosition(0, 0, layout, 0).x;
  struct Case {
    float x;
    int column;
  };
  // Positions beyond the sides are clamped to the first or last column. Exact halves go to the
  // even column, so 2.5 steps give 2 and 3.5 steps give 4. NaN gives column 0 and so never becomes
  // a wild index.
  for (auto c : std::vector<Case>{
           {-100.f, 0}, {100.f, 10}, {x0 + 2.5f * step, 2}, {x0 + 3.5f * step, 4}, {x0 + 0.49f * step, 0}, {NAN, 0}}) {
    EXPECT_EQ(LevelUtils::getEmptyTileInfoFromGamePosition({c.x, 0}, layout, 0).Column, c.column) << c.x;
  }
}

TEST(BoardPositions, EmptyNeighboursOfAnEmptyCellListItselfFirst) {
  Board b({"...", " R."}, 3);
  const auto list = LevelUtils::GetEmptyNeighboursRelative(b.level, 0, 1, b.layout);
  std::vector<Cell> cells;
  for (const auto& e : list) cells.push_back({e.Row, e.Column});
  // (0,1) itself; left (0,0), right (0,2), lower-right (1,1); lower-left (1,0) is taken
  EXPECT_EQ(cells, (std::vector<Cell>{{0, 1}, {0, 0}, {0, 2}, {1, 1}}));
  const auto self = LevelUtils::getGamePositionFromGridPosition(0, 1, b.layout, 0);
  EXPECT_NEAR(list[0].Position.x, self.x, 1e-6);
  // Neighbour positions are offsets from the centre cell: half a column step, 0.455 of a tile, to
  // the side and 0.85 down. They do not use the shift of 0.5 from the grid formula.
  EXPECT_NEAR(list[3].Position.x, self.x + 0.455f * Board::kTile, 1e-5);
  EXPECT_NEAR(list[3].Position.y, self.y - 0.85f * Board::kTile, 1e-5);
}

TEST(BoardPositions, EmptyNeighboursAreOffsetFromTheDisplacedOccupant) {
  Board b({"...", " R.", "..."}, 3);
  Bubble* red = b.at(1, 0);
  auto& t = red->gameObject().transform();
  // Moves the bubble away from its grid position without changing its cell, so the two possible
  // reference points give different answers.
  t.localPosition = t.localPosition + engine::Vec3{0.1f, -0.05f, 0};  // shaking
  const auto p = red->worldPosition().xy();
  const float W = Board::kTile;
  struct Expect {
    Cell cell;
    float dx, dy;
  };
  // Five entries: the centre is occupied and does not list itself, and there is no cell to the
  // left of column 0.
  const std::vector<Expect> want = {{{0, 0}, -0.455f * W, 0.85f * W},
                                    {{0, 1}, 0.455f * W, 0.85f * W},
                                    {{1, 1}, 0.91f * W, 0},
                                    {{2, 0}, -0.455f * W, -0.85f * W},
                                    {{2, 1}, 0.455f * W, -0.85f * W}};
  const auto list = LevelUtils::GetEmptyNeighboursRelative(b.level, 1, 0, b.layout);
  // The loop below indexes both lists together, so their lengths have to agree first.
  ASSERT_EQ(list.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ((Cell{list[i].Row, list[i].Column}), want[i].cell) << i;
    EXPECT_NEAR(list[i].Position.x, p.x + want[i].dx, 1e-5) << i;
    EXPECT_NEAR(list[i].Position.y, p.y + want[i].dy, 1e-5) << i;
  }
}

TEST(BoardPositions, LastPlayableRowListsCellsJustBelowAndNeverNegativeRows) {
  Board b({"RRR", " RR"}, 3);
  auto cellsAround = [&](int row, int col) {
    std::vector<Cell> out;
    for (const auto& e : LevelUtils::GetEmptyNeighboursRelative(b.level, row, col, b.layout))
      out.push_back({e.Row, e.Column});
    return out;
  };
  // Row 2 equals Rows and is not playable, yet it is offered so that a bubble can attach under the
  // last row. GetNeighbours, in contrast, does not read that row.
  EXPECT_EQ(cellsAround(1, 0), (std::vector<Cell>{{2, 0}, {2, 1}}));  // row Rows, under the grid
  EXPECT_EQ(cellsAround(0, 0), (std::vector<Cell>{}));
  // Emptied directly in the grid, so the bubble object stays and only the cell becomes free.
  b.level.Tiles[0][1] = nullptr;
  EXPECT_EQ(cellsAround(0, 1), (std::vector<Cell>{{0, 1}}));  // no row −1
}

TEST(BoardPositions, RelativePositionTable) {
  const auto layout = ScreenLayoutInfo::forBoard(2.f, 1.f, 4, 11);  // width-based offsets on both axes
  const LevelUtils::EmptyTileInfo ref{1, 3, {10.f, 20.f}};
  using RP = LevelUtils::RelativePostion;
  struct Case {
    RP where;
    float x, y;
  };
  // Width 2 and height 1 differ on purpose. A full step sideways is 0.91 * 2 = 1.82, half of it
  // 0.91, and a row step is 0.85 * 2 = 1.7; with the height, the row step would be 0.85. From (10,
  // 20), topLeft is therefore (9.09, 21.7).
  for (auto c : std::vector<Case>{{RP::topLeft, 9.09f, 21.7f},
                                  {RP::topRight, 10.91f, 21.7f},
                                  {RP::left, 8.18f, 20.f},
                                  {RP::right, 11.82f, 20.f},
                                  {RP::bottomLeft, 9.09f, 18.3f},
                                  {RP::bottomRight, 10.91f, 18.3f}}) {
    const auto p = LevelUtils::CalculateRelativePosition(ref, c.where, layout, 0);
    EXPECT_NEAR(p.x, c.x, 1e-4);
    EXPECT_NEAR(p.y, c.y, 1e-4);
  }
  // For center the reference position (10, 20) is not used: the result is the grid position of the
  // cell itself, with the top line at 5.
  const auto centre = LevelUtils::GenerateEmptyTileInfoRelative(layout, 1, 3, ref, RP::center, 5.f);
  const auto grid = LevelUtils::getGamePositionFromGridPosition(1, 3, layout, 5.f);
  EXPECT_EQ(centre.Row, 1);
  EXPECT_NEAR(centre.Position.x, grid.x, 1e-6);
  EXPECT_NEAR(centre.Position.y, grid.y, 1e-6);
}
