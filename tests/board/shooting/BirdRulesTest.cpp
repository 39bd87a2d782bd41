/*
 * Checks the rules for a bird's climb through the gaps of a board and for its parents' moves
 * beside it, on boards drawn as text or left fully open. A Board carries its row widths, its
 * ground row and an occupied predicate; neighbours lists the cells one step away, and escapePath
 * returns the route starting with the bird's own cell. The order of neighbours matters, because
 * the search is depth first and keeps the first of equally good finds. The remaining tests work on
 * plain numbers: tilt, board pull, rounding, and the parents' range, hops and final places.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/shooting/BirdRules.h"

using namespace bird_rules;

namespace {

// A board drawn as text: 'X' a bubble, '.' empty; odd rows may be indented.
struct TextBoard {
  std::vector<std::string> rows;
  int columns = 11;
  Board board() const {
    Board b;
    b.rowLists = static_cast<int>(rows.size()) + 1;  // the spare row
    b.evenWidth = columns;
    b.oddWidth = columns - 1;
    // The predicate below shares ownership of these rows, so a Board stays usable after this
    // function returns and after the TextBoard is gone.
    auto cells = std::make_shared<std::vector<std::string>>();
    for (const auto& r : rows) {
      // Spaces are only indentation in the drawing; removing them makes the string index equal the
      // column.
      std::string s;
      for (char ch : r)
        if (ch != ' ') s += ch;
      cells->push_back(s);
    }
    // The ground is the last row that holds a bubble, and stays -1 when the board has none.
    b.ground = -1;
    for (int r = 0; r < static_cast<int>(cells->size()); ++r)
      if ((*cells)[static_cast<std::size_t>(r)].find('X') != std::string::npos) b.ground = r;
    b.occupied = [cells](int r, int c) {
      // Cells outside the drawing count as empty, which lets a bird stand and move in the rows
      // below the board.
      if (r < 0 || r >= static_cast<int>(cells->size())) return false;
      const auto& row = (*cells)[static_cast<std::size_t>(r)];
      return c >= 0 && c < static_cast<int>(row.size()) && row[static_cast<std::size_t>(c)] == 'X';
    };
    return b;
  }
};

// The widths stay at the defaults of Board; the neighbour table relies on these being 11 cells in
// even rows and 10 in odd rows.
Board openBoard(int ground, int rowLists = 12) {
  Board b;
  b.rowLists = rowLists;
  b.ground = ground;
  b.occupied = [](int, int) { return false; };
  return b;
}

}  // namespace

// The order of the list is part of the contract. Even rows touch columns c-1 and c in the rows
// above and below, odd rows touch c and c+1. A step down is offered only from the ground row or
// higher: with ground 2 a cell in row 4 gets no row 5, with ground 4 it does.
TEST(BirdNeighbours, OrderAndEdges) {
  struct Case {
    const char* name;
    int ground;
    Cell cell;
    std::vector<Cell> expected;
  };
  const std::vector<Case> cases = {
      {"even row, middle", 4, {2, 5}, {{3, 5}, {3, 4}, {2, 4}, {2, 6}, {1, 4}, {1, 5}}},
      {"even row, column 0", 4, {2, 0}, {{3, 0}, {2, 1}, {1, 0}}},
      {"even row, column 10", 4, {2, 10}, {{3, 9}, {2, 9}, {1, 9}}},
      {"even row, column 9", 4, {2, 9}, {{3, 9}, {3, 8}, {2, 8}, {2, 10}, {1, 8}, {1, 9}}},
      {"row 0 has nothing above", 4, {0, 5}, {{1, 5}, {1, 4}, {0, 4}, {0, 6}}},
      {"odd row, middle", 4, {3, 5}, {{3, 4}, {3, 6}, {4, 5}, {4, 6}, {2, 5}, {2, 6}}},
      {"odd row, column 0", 4, {3, 0}, {{3, 1}, {4, 0}, {4, 1}, {2, 0}, {2, 1}}},
      {"odd row, column 9", 4, {3, 9}, {{3, 8}, {4, 9}, {4, 10}, {2, 9}, {2, 10}}},
      {"below ground: no step down", 2, {4, 5}, {{4, 4}, {4, 6}, {3, 4}, {3, 5}}},
      {"on the ground row: may step down", 4, {4, 5}, {{5, 5}, {5, 4}, {4, 4}, {4, 6}, {3, 4}, {3, 5}}},
  };
  for (const auto& c : cases) EXPECT_EQ(neighbours(openBoard(c.ground), c.cell), c.expected) << c.name;
}

TEST(BirdNeighbours, BoundedByTheBoardsOwnWidth) {
  // A board of 8 columns: rows of 8 and 7 cells.
  Board b = openBoard(4);
  b.evenWidth = 8;
  b.oddWidth = 7;
  EXPECT_EQ(neighbours(b, {2, 7}), (std::vector<Cell>{{3, 6}, {2, 6}, {1, 6}}));
  EXPECT_EQ(neighbours(b, {3, 6}), (std::vector<Cell>{{3, 5}, {4, 6}, {4, 7}, {2, 6}, {2, 7}}));
  // Goes over the cells of eight rows to catch a neighbour beyond the end of its own row, whose
  // width differs from that of the row it was reached from.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < b.widthOfRow(r); ++c)
      for (Cell n : neighbours(b, {r, c})) EXPECT_LT(n.column, b.widthOfRow(n.row)) << r << "," << c;
  // A wider board uses its last column too.
  b.evenWidth = 12;
  b.oddWidth = 11;
  const auto n = neighbours(b, {2, 10});
  EXPECT_NE(std::find(n.begin(), n.end(), Cell{2, 11}), n.end());
}

// A path begins with the bird's own cell, even an occupied one, and is empty when there is nowhere
// to go. The highest reachable row matters before distance: in the fourth case (2, 5) is one step
// away but a dead end, so the bird takes six steps to (0, 9).
TEST(BirdSearch, PathTable) {
  struct Case {
    const char* name;
    TextBoard board;
    Cell bird;
    std::vector<Cell> expected;
  };
  const std::vector<Case> cases = {
      // (3, 5) is first reached from (4, 6); the later route through (4, 5) is no shorter.
      {"climbs through the gaps to row 0",
       {{"XXXXX.XXXXX", " XXXXX.XXXX", "XXXXX.XXXXX"}},
       {5, 5},
       {{5, 5}, {4, 6}, {3, 5}, {2, 5}, {1, 5}, {0, 5}}},
      {"no empty cell around: stays", {{"XXXXXXXXXXX", " XXXXXXXXXX", "XXXXXXXXXXX"}}, {1, 5}, {}},
      {"own cell occupied: the first empty cell popped",
       {{"XXXXXXXXXXX", " XXXX.XXXXX", "XXXXXXXXXXX"}},
       {2, 5},
       {{2, 5}, {1, 4}}},
      {"the smaller row wins over the nearer cell",
       {{"XXXXXXXXX.X", " XXXXXXXX.X", "XXXXX.XXX.X", " .........."}},
       {3, 5},
       {{3, 5}, {3, 6}, {3, 7}, {3, 8}, {2, 9}, {1, 8}, {0, 9}}},
      {"a trapped bird under a full board stays below it",
       {{"XXXXXXXXXXX", " XXXXXXXXXX"}},
       {4, 5},
       {{4, 5}, {3, 5}, {2, 6}}},
  };
  for (const auto& c : cases) EXPECT_EQ(escapePath(c.board.board(), c.bird), c.expected) << c.name;
}

TEST(BirdSearch, TiesKeepTheFirstPopped) {
  // Two gaps in row 0, both two steps from the bird. Depth first, the branch
  // pushed last is popped first: (1, 5), then (0, 6); the gap at (0, 4), found
  // later at the same distance, does not replace it.
  TextBoard t{{"XXXX.X.XXXX", " XXXX..XXXX"}};
  EXPECT_EQ(escapePath(t.board(), {2, 5}), (std::vector<Cell>{{2, 5}, {1, 5}, {0, 6}}));
}

TEST(BirdSearch, NeverStepsDownFromBelowTheGround) {
  TextBoard t{{"XXXXXXXXXXX"}};  // ground 0; bird three rows below
  Board b = t.board();
  const auto path = escapePath(b, {3, 5});
  // Calling back() on an empty vector is undefined, so the test must stop here if no path was
  // found.
  ASSERT_FALSE(path.empty());
  for (std::size_t i = 1; i < path.size(); ++i) EXPECT_LE(path[i].row, path[i - 1].row) << "step " << i;
  EXPECT_EQ(path.back().row, 1);  // row 0 is full: the highest empty row is 1
}

// The bird starts three rows under the ground row: ground 1 gives row 4. The column is 5 on a
// board of 11, and on a board of 4 it is 3, the last one.
TEST(BirdSearch, StartCell) {
  TextBoard t{{"XXXXXXXXXXX", " XXXXXXXXXX"}};
  EXPECT_EQ(startCell(t.board()), (Cell{4, 5}));
  TextBoard narrow{{"XXXX", " XXX"}, 4};
  EXPECT_EQ(startCell(narrow.board()), (Cell{4, 3}));
}

// The tilt follows the direction of the step and not its exact slope: (1, 1) lies 45 degrees off
// vertical but gives -30. Steps to the right are negative, steps to the left positive, and a
// purely vertical step gives 0 even when it goes down.
TEST(BirdTilt, SevenDirections) {
  struct Case {
    engine::Vec2 to;
    float degrees;
  };
  for (const Case c : std::vector<Case>{{{1, 1}, -30},
                                        {{1, 0}, -90},
                                        {{1, -1}, -150},
                                        {{-1, 1}, 30},
                                        {{-1, 0}, 90},
                                        {{-1, -1}, 150},
                                        {{0, 1}, 0},
                                        {{0, -1}, 0}})
    EXPECT_EQ(stepTilt({0, 0}, c.to), c.degrees) << c.to.x << "," << c.to.y;
}

// The rows counted are the lowest bubble's row minus the bird's row. With five rows the height of
// the lowest bubble decides: the limit is 0.85 * 0.6 = 0.51, so 0.52 pulls the board and 0.3 does
// not.
TEST(BirdPull, FourOrFiveRows) {
  const float tile = 0.6f;
  EXPECT_TRUE(stepPullsBoard(true, 10, 4, 1.f, tile));     // 6 rows above
  EXPECT_FALSE(stepPullsBoard(true, 10, 5, 0.3f, tile));   // 5 rows, lowest low
  EXPECT_TRUE(stepPullsBoard(true, 10, 5, 0.52f, tile));   // 5 rows, lowest above 0.85 tiles
  EXPECT_FALSE(stepPullsBoard(true, 10, 6, 0.52f, tile));  // 4 rows
  EXPECT_FALSE(stepPullsBoard(false, 10, 0, 1.f, tile));   // no lowest bubble
}

TEST(BirdRounding, HalfToEven) {
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(3.5), 4);
  EXPECT_EQ(roundHalfEven(-2.5), -2);
  EXPECT_EQ(roundHalfEven(2.4), 2);
  EXPECT_EQ(roundHalfEven(2.6), 3);
  // 5.625 is exact in binary, so this is a true tie: 562.5 goes to the even 562, where rounding
  // half up would give 5.63.
  EXPECT_NEAR(roundHundredths(5.625), 5.62, 1e-9);
  EXPECT_NEAR(roundHundredths(1.234), 1.23, 1e-9);
}

// Half of 7.5 is 3.75. The mother's left limit is 0.5 inside that edge, at -3.25, and her right
// limit is 1.4 short of the matching 3.25, at 1.85. The father's range is the mirror image.
TEST(BirdParents, RangeFromTheScreenWidth) {
  const ParentRange m = parentRange(true, 7.5f);
  EXPECT_NEAR(m.minX, -3.25f, 1e-5);
  EXPECT_NEAR(m.maxX, 1.85f, 1e-5);
  const ParentRange f = parentRange(false, 7.5f);
  EXPECT_NEAR(f.minX, -1.85f, 1e-5);
  EXPECT_NEAR(f.maxX, 3.25f, 1e-5);
}

// The mother aims for 0.7 left of the bird, clamped to her range, and the way is split into equal
// hops of about 0.5. A bird at 1.95 gives a target of 1.25, which is 2.5 steps; the tie rounds to
// the even 2, so each hop is 0.625.
TEST(BirdParents, HopsTable) {
  const ParentRange m{-3.25f, 1.85f};
  struct Case {
    const char* name;
    float current, birdX;
    std::vector<float> expected;
  };
  const std::vector<Case> cases = {
      {"short move: one hop", 0.f, 0.4f, {-0.3f}},
      {"two steps", 0.f, 1.7f, {0.5f, 1.f}},
      {"2.5 steps round to 2 hops", 0.f, 1.95f, {0.625f, 1.25f}},
      {"already beside the bird", -0.7f, 0.f, {}},
      {"clamped at the limit and standing there: no hop", 1.85f, 3.f, {}},
      {"clamped target", 1.5f, 3.f, {1.85f}},
      {"clamped target, two steps away", 0.85f, 3.f, {1.35f, 1.85f}},
  };
  for (const auto& c : cases) {
    const auto hops = parentHops(true, c.current, c.birdX, m);
    // The loop below indexes expected by the position in hops, so the lengths must match first.
    ASSERT_EQ(hops.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < hops.size(); ++i) EXPECT_NEAR(hops[i], c.expected[i], 1e-5) << c.name;
  }
  // The father stands on the other side, 0.7 to the right of the bird; from 0 that is 1.4 steps,
  // which round to one hop.
  const ParentRange f{-1.85f, 3.25f};
  const auto father = parentHops(false, 0.f, 0.f, f);
  ASSERT_EQ(father.size(), 1u);
  EXPECT_NEAR(father[0], 0.7f, 1e-5);
}

// In the middle the parents stand 1 to either side of the bird. Near an edge the parent on that
// side takes the bird's own x and the other stands 1.5 further in: a bird at 3 gives 1.5 for the
// mother and 3 for the father.
TEST(BirdParents, CelebrationPlaces) {
  struct Case {
    float bird, mother, father;
  };
  for (const Case c : std::vector<Case>{
           {-3.f, -3.f, -1.5f}, {-2.6f, -2.6f, -1.1f}, {3.f, 1.5f, 3.f}, {2.65f, 1.15f, 2.65f}, {0.5f, -0.5f, 1.5f}}) {
    const auto [m, f] = celebrationPlaces(c.bird);
    EXPECT_NEAR(m, c.mother, 1e-5) << c.bird;
    EXPECT_NEAR(f, c.father, 1e-5) << c.bird;
  }
}
