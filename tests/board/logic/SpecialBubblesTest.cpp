// The six special bubbles: what each one's Resolve takes, and how the
// resolution sets each off.
#include <gtest/gtest.h>

#include <cmath>

#include "board/boosters/SBBomb.h"
#include "board/boosters/SBColorBomb.h"
#include "board/boosters/SBDirectionalLineBlast.h"
#include "board/boosters/SBFireCracker.h"
#include "board/boosters/SBHorizontalBomb.h"
#include "board/boosters/SBTintBomb.h"
#include "board/model/BlockerSpiderWeb.h"
#include "tests/board/logic/LogicFixture.h"

using logictest::Cell;
using logictest::cellsOf;
using logictest::offScreen;
using logictest::Scene;
using Dir = SBDirectionalLineBlast::Direction;

namespace {

// One frame at 60 frames per second, the tolerance of the timing checks below.
constexpr double kFrame = 1.0 / 60;

/// Game times at which the bubble of each cell was credited, in credit order.
std::vector<double> creditTimes(const Scene& s, Cell c) {
  // A bubble credited twice yields two entries, so callers check that the size is 1 to prove a
  // single credit.
  std::vector<double> out;
  for (const auto& k : s.logic->credits)
    if (k.cell == c) out.push_back(k.at);
  return out;
}

/// Shoots `shot` into `into` against `touched`, where a bomb stands at `bomb`:
/// the bomb leaves the board at once and is credited once, at the landing.
void expectTheBombLeavesAtOnce(Scene& s, const char* shot, Cell into, Cell touched, Cell bomb) {
  Bubble* b = s.at(bomb.row, bomb.column);
  s.shootInto(shot, into.row, into.column, touched.row, touched.column);
  const double t0 = s.now();
  EXPECT_FALSE(b->gameObject().activeSelf()) << "destroyed at once";
  ASSERT_TRUE(s.settle());
  const auto credits = creditTimes(s, bomb);
  ASSERT_EQ(credits.size(), 1u);
  EXPECT_NEAR(credits[0], t0, 1e-9);
}

}  // namespace

// ---- what each kind takes --------------------------------------------------------------

TEST(Specials, BombTakesItsNeighboursInOrderThenItself) {
  // The expected lists are compared in order: upper left, upper right, left, right, lower left,
  // lower right, and the bomb itself last.
  struct Case {
    const char* name;
    std::vector<std::string> board;
    Cell bomb;
    std::vector<Cell> expected;
  };
  // In an odd row the upper and lower neighbours are columns c and c+1, in an even row c-1 and c.
  // Positions outside the board and empty cells are left out without a placeholder: the bomb at
  // (0, 0) keeps only (0, 1), (1, 0) and itself.
  const std::vector<Case> cases = {
      {"even row interior",
       {"R R R R . . . . . . .", " R R * R . . . . . .", "R R R R . . . . . . ."},
       {1, 2},
       {{0, 2}, {0, 3}, {1, 1}, {1, 3}, {2, 2}, {2, 3}, {1, 2}}},
      {"odd row at the right end",
       {". . . . . . . . . R R", " . . . . . . . . R *", ". . . . . . . . . R R"},
       {1, 9},
       {{0, 9}, {0, 10}, {1, 8}, {2, 9}, {2, 10}, {1, 9}}},
      {"even row at the left end", {"* R . . . . . . . . .", " R . . . . . . . . ."}, {0, 0}, {{0, 1}, {1, 0}, {0, 0}}},
      {"gaps", {"R . R . . . . . . . .", " . * . . . . . . . .", ". . . . . . . . . . ."}, {1, 1}, {{0, 2}, {1, 1}}},
  };
  for (const auto& c : cases) {
    Scene s(c.board);
    auto* bomb = s.as<SBBomb>(c.bomb.row, c.bomb.column);
    // A failed cast would mean that the board text did not put a bomb in this cell, and the calls
    // below would go through a null pointer.
    ASSERT_NE(bomb, nullptr) << c.name;
    EXPECT_EQ(cellsOf(bomb->Resolve(*s.level, nullptr)), c.expected) << c.name;
    EXPECT_TRUE(bomb->isResolved) << c.name;
  }
}

TEST(Specials, HorizontalBombTakesItsRowLeftToRightOnScreenOrNot) {
  Scene s({"R R R . . . . . . . .", " G . B = . Y . . . P", "R . . . . . . . . . ."});
  // Being off screen must not spare this bubble, which is why (1, 9) is still expected. The list
  // leaves out the empty cells and also the bomb at (1, 3), unlike the plain bomb's list, which
  // ends with the bomb.
  offScreen(s.at(1, 9));
  auto* bomb = s.as<SBHorizontalBomb>(1, 3);
  EXPECT_EQ(cellsOf(bomb->Resolve(*s.level, nullptr)), (std::vector<Cell>{{1, 0}, {1, 2}, {1, 5}, {1, 9}}));
  EXPECT_TRUE(bomb->isResolved);
}

TEST(Specials, LineBlastWalksItsLine) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    Cell blast;
    Dir dir;
    std::vector<Cell> offScreen;
    std::vector<Cell> expected;
  };
  const std::vector<std::string> full = {"R R R R R R R R R R R", " R R R R R R R R R R",  "R R R R R R R R R R R",
                                         " R R R R R R R R R R",  "R R R R R R R R R R R", " R R R R R R R R R R",
                                         "R R R R R R R R R R R"};
  // Returns a copy of the full board with the blast as token c of row r. Cells are counted as
  // tokens, so the leading space of an odd row does not count as a column. The shared board stays
  // unchanged for the other cases.
  auto withBlast = [&](int r, int c) {
    auto b = full;
    std::string row;
    std::istringstream cells(b[static_cast<std::size_t>(r)]);
    std::string tok;
    int i = 0;
    while (cells >> tok) row += (i++ == c ? ">" : tok) + " ";
    b[static_cast<std::size_t>(r)] = row;
    return b;
  };
  // A diagonal step depends on the parity of the row being left. From (2, 1) down-left, even row 2
  // takes one column off and gives (3, 0), odd row 3 keeps the column and gives (4, 0), and the
  // next step would be column -1, so the walk ends. The rightward case keeps its off-screen
  // bubble, while the top-left case drops its two.
  const std::vector<Case> cases = {
      {"right from column 3",
       withBlast(2, 3),
       {2, 3},
       Dir::right,
       {},
       {{2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}, {2, 10}}},
      {"left", withBlast(2, 3), {2, 3}, Dir::left, {}, {{2, 2}, {2, 1}, {2, 0}}},
      {"right keeps off-screen bubbles", withBlast(2, 8), {2, 8}, Dir::right, {{2, 10}}, {{2, 9}, {2, 10}}},
      // Leaving an even row down-right keeps the column, an odd row adds 1.
      {"bottom right from an even row",
       withBlast(2, 3),
       {2, 3},
       Dir::bottomRight,
       {},
       {{3, 3}, {4, 4}, {5, 4}, {6, 5}}},
      {"bottom right from an odd row",
       withBlast(1, 3),
       {1, 3},
       Dir::bottomRight,
       {},
       {{2, 4}, {3, 4}, {4, 5}, {5, 5}, {6, 6}}},
      // Down-left: an even row takes 1, an odd row keeps the column.
      {"bottom left from an even row", withBlast(2, 3), {2, 3}, Dir::bottomLeft, {}, {{3, 2}, {4, 2}, {5, 1}, {6, 1}}},
      {"bottom left to column 0", withBlast(2, 1), {2, 1}, Dir::bottomLeft, {}, {{3, 0}, {4, 0}}},
      {"top right from an odd row",
       withBlast(5, 3),
       {5, 3},
       Dir::topRight,
       {},
       {{4, 4}, {3, 4}, {2, 5}, {1, 5}, {0, 6}}},
      {"top left from an even row", withBlast(4, 3), {4, 3}, Dir::topLeft, {}, {{3, 2}, {2, 2}, {1, 1}, {0, 1}}},
      {"top left skips off-screen bubbles", withBlast(4, 3), {4, 3}, Dir::topLeft, {{1, 1}, {0, 1}}, {{3, 2}, {2, 2}}},
      {"empty cells do not stop the walk",
       {". . . . . . . . . . .", " . . > . R . . R . ."},
       {1, 2},
       Dir::right,
       {},
       {{1, 4}, {1, 7}}},
  };
  for (const auto& c : cases) {
    Scene s(c.board);
    // Bubbles are moved off screen before Resolve, which looks at visibility while it walks a
    // diagonal.
    for (Cell o : c.offScreen) offScreen(s.at(o.row, o.column));
    auto* blast = s.as<SBDirectionalLineBlast>(c.blast.row, c.blast.column);
    ASSERT_NE(blast, nullptr) << c.name;
    blast->currentDirection = c.dir;
    const auto list = blast->Resolve(*s.level, nullptr);
    EXPECT_EQ(cellsOf(list), c.expected) << c.name;
    // The blast does not list itself, so count is the number of bubbles on its line. Unlike the
    // bombs, it is still not marked as resolved after Resolve.
    EXPECT_EQ(blast->count, static_cast<int>(c.expected.size())) << c.name;
    EXPECT_FALSE(blast->isResolved) << c.name;
    // Calling back() on an empty list is undefined, so this guards the check. The target of a
    // blast with an empty line has its own test below.
    if (!list.empty()) {
      EXPECT_EQ(blast->lastLocation, list.back()->worldPosition()) << c.name;
    }
  }
}

TEST(Specials, LineBlastWithNothingOnItsLineFliesToItsOwnPositionMovedByTheDirection) {
  struct Case {
    Dir dir;
    engine::Vec3 offset;
  };
  // The offsets are not symmetric: right moves by 2, left by 1.5, and the diagonals by 1.5 on both
  // axes.
  for (auto c : std::vector<Case>{{Dir::right, {2, 0, 0}},
                                  {Dir::left, {-1.5f, 0, 0}},
                                  {Dir::bottomRight, {1.5f, -1.5f, 0}},
                                  {Dir::bottomLeft, {-1.5f, -1.5f, 0}},
                                  {Dir::topRight, {1.5f, 1.5f, 0}},
                                  {Dir::topLeft, {-1.5f, 1.5f, 0}}}) {
    Scene s({". . . . . > . . . . ."});
    auto* blast = s.as<SBDirectionalLineBlast>(0, 5);
    blast->currentDirection = c.dir;
    EXPECT_TRUE(blast->Resolve(*s.level, nullptr).empty());
    EXPECT_EQ(blast->lastLocation, blast->worldPosition() + c.offset) << static_cast<int>(c.dir);
    EXPECT_EQ(blast->count, 0);
  }
  // The values fit 0.025 s per unit with a floor of 0.15 s: 6 * 0.025 is exactly the floor, and 10
  // * 0.025 gives 0.25.
  EXPECT_FLOAT_EQ(SBDirectionalLineBlast::flightSeconds(0), 0.15f);
  EXPECT_FLOAT_EQ(SBDirectionalLineBlast::flightSeconds(6), 0.15f);
  EXPECT_FLOAT_EQ(SBDirectionalLineBlast::flightSeconds(10), 0.25f);
}

TEST(Specials, LineBlastTurnsOneStepAtEveryCompletedTurnAlsoAfterReuse) {
  Scene s({". . . . . > . . . . ."});
  auto* blast = s.as<SBDirectionalLineBlast>(0, 5);
  EXPECT_FLOAT_EQ(SBDirectionalLineBlast::angleOf(Dir::right), 180);
  // A step takes 60 degrees off the angle, wrapping from 0 to 300. The seventh entry repeats the
  // first, so the loop also checks that the cycle closes.
  const std::vector<std::pair<Dir, float>> cycle = {{Dir::right, 180}, {Dir::bottomRight, 120}, {Dir::bottomLeft, 60},
                                                    {Dir::left, 0},    {Dir::topLeft, 300},     {Dir::topRight, 240},
                                                    {Dir::right, 180}};
  // Sets a known starting direction, entry 0 of the table. The loop therefore starts at 1.
  blast->updateCurrentDirection(Dir::right);
  for (std::size_t i = 1; i < cycle.size(); ++i) {
    EventManager::RaiseEvent(ETurnCompletedEvent{});
    EXPECT_EQ(blast->currentDirection, cycle[i].first) << i;
    EXPECT_FLOAT_EQ(blast->lastDirection.z, cycle[i].second) << i;
  }
  // The direction changes at once with the event, but the arrow needs time to turn to it.
  s.run(0.6);
  auto* arrow = blast->GOArrow.get();
  ASSERT_NE(arrow, nullptr);
  // Adding 360 before fmod brings a negative angle into range, so -180 and 180 compare as equal.
  EXPECT_NEAR(std::fmod(arrow->transform().localEulerAngles.z + 360, 360), 180, 0.5);

  // Fired, back in its pool, taken again: it listens again.
  blast->Resolve(*s.level, nullptr);
  // With nothing on its line the flight takes 0.15 s, so the 0.3 s below are enough for the blast
  // to arrive and return to its pool.
  blast->Shoot();
  s.run(0.3);
  EXPECT_FALSE(blast->gameObject().activeSelf());
  Bubble* again = s.put(0, 5, ">");
  ASSERT_EQ(again, blast);  // the same pooled object
  // Read after the bubble is placed again, because the reused object need not start in the
  // direction it had before. The check is only that one event moves it one step on.
  const Dir before = blast->currentDirection;
  EventManager::RaiseEvent(ETurnCompletedEvent{});
  EXPECT_EQ(blast->currentDirection, SBDirectionalLineBlast::next(before));
}

TEST(Specials, FireCrackerPicksUpToThreeDistinctTargetsOnScreen) {
  struct Case {
    std::vector<std::string> board;
    int targets;
  };
  // The number of targets is the smaller of three and the bubbles available: four candidates give
  // 3, two give 2, none gives 0.
  for (const auto& c : std::vector<Case>{
           {{"R G B Y ! . . . . . ."}, 3}, {{"R G ! . . . . . . . ."}, 2}, {{"! . . . . . . . . . ."}, 0}}) {
    Scene s(c.board);
    Cell at{};
    for (int col = 0; col < 11; ++col)
      if (s.as<SBFireCracker>(0, col)) at = {0, col};
    auto* fc = s.as<SBFireCracker>(at.row, at.column);
    const auto list = fc->Resolve(*s.level, nullptr);
    // The fire cracker is always the last entry, hence one more than the targets. With no target
    // the list still holds the cracker itself.
    ASSERT_EQ(list.size(), static_cast<std::size_t>(c.targets + 1));
    EXPECT_EQ(list.back(), fc);
    // Which bubbles are picked is random, so the test looks only for repeats. It sorts a copy
    // because std::unique finds equal elements only when they are adjacent.
    std::vector<Bubble*> picked(list.begin(), list.end() - 1);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(std::unique(picked.begin(), picked.end()), picked.end()) << "distinct";
    int flying = 0;
    // One rocket has to be active for each target, and the unused ones stay inactive.
    for (auto& r : fc->rockets) flying += r->activeSelf();
    EXPECT_EQ(flying, c.targets);
    EXPECT_TRUE(fc->Resolve(*s.level, nullptr).empty()) << "a second Resolve takes nothing";
  }
}

TEST(Specials, FireCrackerLeavesOutBubblesOffScreenAndBeingDestroyed) {
  Scene s({"R G B Y ! . . . . . ."});
  offScreen(s.at(0, 0));
  s.at(0, 1)->IsBeingDestroyed = true;
  auto* fc = s.as<SBFireCracker>(0, 4);
  auto list = fc->Resolve(*s.level, nullptr);
  std::vector<Cell> cells = cellsOf(std::vector<Bubble*>(list.begin(), list.end() - 1));
  // The picks come in no fixed order, so they are sorted by column before the comparison. B and Y
  // are the only candidates left.
  std::sort(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.column < b.column; });
  EXPECT_EQ(cells, (std::vector<Cell>{{0, 2}, {0, 3}}));
}

TEST(Specials, CircleIntersections) {
  // n is the number of intersections, and p1 and p2 are checked in that order. The order matters,
  // since rocketMiddle chooses between the first and the second point.
  struct Case {
    const char* name;
    float x0, y0, r0, x1, y1, r1;
    int n;
    engine::Vec2 p1, p2;
  };
  // Two circles of radius 2 with centres 2 apart meet halfway, 1 from each centre, at a height of
  // sqrt(2 * 2 - 1 * 1) = sqrt(3).
  const float h = std::sqrt(3.f);
  const std::vector<Case> cases = {
      {"apart", 0, 0, 1, 3, 0, 1, 0, {}, {}},
      {"one inside the other", 0, 0, 3, 0.5f, 0, 1, 0, {}, {}},
      {"coincident", 1, 1, 2, 1, 1, 2, 0, {}, {}},
      {"tangent", 0, 0, 1, 2, 0, 1, 1, {1, 0}, {1, 0}},
      {"two points", 0, 0, 2, 2, 0, 2, 2, {1, -h}, {1, h}},
      {"two points, vertical", 0, 0, 2, 0, 2, 2, 2, {h, 1}, {-h, 1}},
  };
  for (const auto& c : cases) {
    engine::Vec2 a, b;
    EXPECT_EQ(SBFireCracker::FindCircleCircleIntersections(c.x0, c.y0, c.r0, c.x1, c.y1, c.r1, a, b), c.n) << c.name;
    // Without an intersection both points are NaN. NaN fails any comparison, so these cases must
    // skip the EXPECT_NEAR checks.
    if (c.n == 0) {
      EXPECT_TRUE(std::isnan(a.x) && std::isnan(a.y) && std::isnan(b.x) && std::isnan(b.y)) << c.name;
      continue;
    }
    EXPECT_NEAR(a.x, c.p1.x, 1e-5) << c.name;
    EXPECT_NEAR(a.y, c.p1.y, 1e-5) << c.name;
    EXPECT_NEAR(b.x, c.p2.x, 1e-5) << c.name;
    EXPECT_NEAR(b.y, c.p2.y, 1e-5) << c.name;
  }
}

TEST(Specials, RocketMiddlePoint) {
  const float X = 3, Y = 5, h = std::sqrt(3.f);
  // R is the radius of both circles, around s and t. An odd draw prefers the first intersection,
  // an even one the second. The x limit is X - 0.5, so with X = 3 and R = 4 the point at sqrt(15),
  // about 3.87, is pulled back to 2.5.
  struct Case {
    const char* name;
    engine::Vec3 s, t;
    float R;
    int draw;
    engine::Vec3 expected;
  };
  // From (0,0) to (2,0) with R = 2 the circles meet at (1, -√3) and (1, √3).
  const std::vector<Case> cases = {
      {"odd draw prefers the first point, too low: the higher", {0, 0, 0}, {2, 0, 0}, 2, 1, {1, h, 0}},
      {"even draw prefers the second point", {0, 0, 0}, {2, 0, 0}, 2, 4, {1, h, 0}},
      {"preferred point high enough", {0, 0, 0}, {0, 2, 0}, 2, 1, {h, 1, 0}},
      {"x clamped to the screen", {0, 0, 0}, {0, 2, 0}, 4, 1, {2.5f, 1, 0}},
      {"tangent: x and y clamped", {0, -4, 0}, {0, 2, 0}, 3, 1, {0, -0.5f, 0}},
      {"no intersection: the fallback draws", {0, 0, 0}, {0, 10, 0}, 1, 1, {-2.5f + 5 * 0.25f, -0.5f + 5.5f * 0.5f, 0}},
  };
  // The last argument holds the two fallback draws, used only when the circles do not meet. They
  // map to x = -2.5 + 5 * 0.25 = -1.25 and y = -0.5 + 5.5 * 0.5 = 2.25.
  for (const auto& c : cases) {
    const engine::Vec3 m = SBFireCracker::rocketMiddle(c.s, c.t, c.R, X, Y, c.draw, {0.25f, 0.5f});
    EXPECT_NEAR(m.x, c.expected.x, 1e-4) << c.name;
    EXPECT_NEAR(m.y, c.expected.y, 1e-4) << c.name;
  }
  // Both at y = -2, the first (-1.5, -2) preferred but too low: on equal
  // heights the one not preferred.
  const engine::Vec3 level = SBFireCracker::rocketMiddle({0, 0, 0}, {0, -4, 0}, 2.5f, 10, Y, 1, {});
  // The height stays at -2 here. The tangent case above was raised from -1 to -0.5, so that limit
  // does not apply when there are two points to choose from.
  EXPECT_NEAR(level.y, -2, 1e-4);
  EXPECT_NEAR(level.x, 1.5f, 1e-4);
}

TEST(Specials, TintBombTurnsItsNeighboursToTheShotsColourAndTakesTheGroup) {
  //   row 0: G G P R
  //   row 1:  I T C      the tint bomb at (1, 1); the red shot lands at (2, 1)
  //   row 2: . . . .
  Scene s({"G G P R R . . . . . .", " I T C . . . . . . .", ". . . . . . . . . . ."});
  Bubble* shot = s.put(2, 1, "R");
  auto* tint = s.as<SBTintBomb>(1, 1);
  // Kept from before Resolve, which replaces the bubble in the cell with a new one instead of
  // changing its colour in place.
  Bubble* iron = s.at(1, 0);
  const auto list = tint->Resolve(*s.level, shot);
  // Neighbours of (1, 1): (0,1) G, (0,2) P, (1,0) I, (1,2) C, (2,1) shot, (2,2) empty.
  for (Cell c : std::vector<Cell>{{0, 1}, {0, 2}, {1, 0}}) {
    auto* cb = s.as<ColorBubble>(c.row, c.column);
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->Type, ColorBubbleType::Red);
    EXPECT_EQ(cb->gameLogic.get(), s.logic) << "a fresh bubble still answers isVisible";
    EXPECT_TRUE(cb->isVisible());
  }
  EXPECT_FALSE(iron->gameObject().activeSelf()) << "the replaced bubble is back in its pool";
  EXPECT_NE(s.as<CollectableBubble>(1, 2), nullptr) << "collectables are not recoloured";
  // The slices below take three entries off the front and one off the back, so a shorter list
  // would give invalid ranges.
  ASSERT_GE(list.size(), 4u);
  EXPECT_EQ(cellsOf(std::vector<Bubble*>(list.begin(), list.begin() + 3)), (std::vector<Cell>{{0, 1}, {0, 2}, {1, 0}}));
  EXPECT_EQ(list.back(), tint);
  // Then the whole red group of the first: (0,1) (0,2) (0,3) (0,4) (1,0) and the shot.
  std::vector<Cell> group = cellsOf(std::vector<Bubble*>(list.begin() + 3, list.end() - 1));
  // Only membership is checked, not the order of the group. The recoloured cells appear here a
  // second time after their places at the front, and getValidExplosionBubbles drops such repeats.
  for (Cell c : std::vector<Cell>{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {2, 1}})
    EXPECT_NE(std::find(group.begin(), group.end(), c), group.end()) << c.row << "," << c.column;
  EXPECT_TRUE(tint->isResolved);
}

TEST(Specials, TintBombDropsWebsAndWingsOfWhatItRecolours) {
  Scene s({"Gw Yf . . . . . . . . .", " T . . . . . . . . ."});
  Bubble* webbed = s.at(0, 0);
  Bubble* winged = s.at(0, 1);
  auto* tint = s.as<SBTintBomb>(1, 0);
  // With no shot given, the colour comes from the board. The pointers above still refer to the
  // replaced bubbles, which must not take a web or wings back into the pool with them.
  tint->Resolve(*s.level, nullptr);
  EXPECT_FALSE(webbed->gameObject().activeSelf());
  EXPECT_FALSE(winged->gameObject().activeSelf());
  EXPECT_FALSE(webbed->hasSpiderWeb);
  EXPECT_FALSE(winged->isFlyingBubble);
  for (auto* web : s.rt.findAll<BlockerSpiderWeb>()) EXPECT_FALSE(web->gameObject().activeInHierarchy());
  for (auto* w : s.rt.findAll<BlockerFlyingBubble>()) EXPECT_FALSE(w->gameObject().activeInHierarchy());
}

TEST(Specials, TintBombWithoutAColourShotPicksABoardColourByCountOrTakesOnlyItself) {
  {
    Scene s({"I I I . . . . . . . .", " T . . . . . . . . ."});
    auto* tint = s.as<SBTintBomb>(1, 0);
    // A board of blockers offers no colour to choose, so the tint bomb lists just itself and
    // leaves its neighbours alone.
    EXPECT_EQ(tint->Resolve(*s.level, nullptr), (std::vector<Bubble*>{tint}));
    EXPECT_NE(s.as<BlockerBubble>(0, 0), nullptr) << "nothing recoloured";
  }
  // Three blue, one yellow: blue three times as likely.
  int blue = 0, n = 400;
  Scene s({"B B B Y . . . . . . ."});
  auto& rng = s.rt.service<engine::Random>();
  for (int i = 0; i < n; ++i) blue += SBTintBomb::getRandomAvailableColor(*s.level, rng) == ColorBubbleType::Blue;
  // For 400 draws at a chance of 3/4 the standard deviation is about 0.022, so 0.08 leaves more
  // than three and a half of them on either side.
  EXPECT_NEAR(static_cast<double>(blue) / n, 0.75, 0.08);
}

TEST(Specials, ColorBombTakesTheKindThatSetItOff) {
  //   row 0: R R B * * I I @
  //   row 1:  R G . . . . C
  Scene s({"R R B * * I I @ . . .", " R G . . . . C . . ."});
  // This red must stay out of the first case's list: unlike the horizontal bomb, the colour bomb
  // leaves off-screen bubbles alone.
  offScreen(s.at(1, 0));  // a red off screen
  auto* bomb = s.as<SBColorBomb>(0, 7);
  struct Case {
    const char* name;
    Cell setter;
    std::vector<Cell> expected;
  };
  // The bomb itself comes last in all four lists. A colour or blocker setter is part of its own
  // kind and is taken, a special setter is left out, and a collectable adds nothing.
  const std::vector<Case> cases = {
      {"colour", {0, 0}, {{0, 0}, {0, 1}, {0, 7}}},
      {"special, the setter excepted", {0, 3}, {{0, 4}, {0, 7}}},
      {"blocker", {0, 5}, {{0, 5}, {0, 6}, {0, 7}}},
      {"collectable: nothing", {1, 6}, {{0, 7}}},
  };
  for (const auto& c : cases) {
    // The same bomb serves all the cases, and Resolve marks it as resolved, so the mark is cleared
    // before the next one.
    bomb->isResolved = false;
    EXPECT_EQ(cellsOf(bomb->Resolve(*s.level, s.at(c.setter.row, c.setter.column))), c.expected) << c.name;
    auto aoe = bomb->ResolveAOE(*s.level, s.at(c.setter.row, c.setter.column));
    auto expected = c.expected;
    // ResolveAOE returns the same cells without the bomb, which is the last entry of the expected
    // list.
    expected.pop_back();
    EXPECT_EQ(cellsOf(aoe), expected) << c.name << " (preview)";
  }
  EXPECT_TRUE(s.log.contains("Resolving color bomb 3"));
}

TEST(Specials, ColorBombSetOffByAChainTakesARandomBoardColourOrOnlyItself) {
  {
    Scene s({"G G R @ . . . . . . ."});
    auto* bomb = s.as<SBColorBomb>(0, 3);
    const auto list = bomb->Resolve(*s.level, nullptr);
    const auto cells = cellsOf(list);
    // The choice is random, so either outcome is accepted, but it has to be one whole colour: both
    // greens or the single red, then the bomb.
    const bool greens = cells == std::vector<Cell>{{0, 0}, {0, 1}, {0, 3}};
    const bool red = cells == std::vector<Cell>{{0, 2}, {0, 3}};
    EXPECT_TRUE(greens || red);
  }
  Scene s({"I C @ . . . . . . . ."});
  auto* bomb = s.as<SBColorBomb>(0, 2);
  EXPECT_EQ(bomb->Resolve(*s.level, nullptr), (std::vector<Bubble*>{bomb}));
}

// ---- how the resolution sets them off -----------------------------------------------------

TEST(Specials, EachKindGoesOffWithItsTiming) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    Cell special;
    Cell shotCell, touched;
    const char* shot;
    /// When the special's list starts popping, after the landing.
    double firstPop;
  };
  // The green shot lands at (1, 3) below the special and completes no group of its own, so
  // whatever pops was set off by the special.
  const std::vector<Case> cases = {
      {"bomb: at once", {"G B Y * P . . . . . .", " . . . . . . . . . ."}, {0, 3}, {1, 3}, {0, 3}, "G", 0},
      {"horizontal bomb: 0.3 s", {"G B Y = P . . . . . .", " . . . . . . . . . ."}, {0, 3}, {1, 3}, {0, 3}, "G", 0.3},
      {"tint bomb: at once", {"G B Y T P . . . . . .", " . . . . . . . . . ."}, {0, 3}, {1, 3}, {0, 3}, "G", 0},
      {"fire crackers: 0.5 s", {"G B Y ! P . . . . . .", " . . . . . . . . . ."}, {0, 3}, {1, 3}, {0, 3}, "G", 0.5},
      {"colour bomb: 0.3 s", {"G B G @ P G . . . . .", " . . . . . . . . . ."}, {0, 3}, {1, 3}, {0, 3}, "G", 0.3},
  };
  for (const auto& c : cases) {
    Scene s(c.board);
    s.shootInto(c.shot, c.shotCell.row, c.shotCell.column, c.touched.row, c.touched.column);
    const double t0 = s.now();
    ASSERT_TRUE(s.settle()) << c.name;
    ASSERT_FALSE(s.logic->credits.empty()) << c.name;
    // Starts above any real time so that the first credit replaces it. The special's own cell is
    // skipped because a touched bomb is credited right at the landing, before its targets.
    double first = 1e9;
    for (const auto& k : s.logic->credits)
      if (!(k.cell == c.special)) first = std::min(first, k.at);
    EXPECT_NEAR(first - t0, c.firstPop + 0.015, kFrame + 1e-6) << c.name;
    EXPECT_EQ(creditTimes(s, c.special).size(), 1u) << c.name << ": the special is credited once";
    EXPECT_EQ(s.turns(), 1) << c.name;
    // The score must equal the sum of the single credits, so points added without a credit would
    // show up here.
    EXPECT_EQ(s.logic->gameState->Score, s.logic->creditedScore()) << c.name;
  }
}

TEST(Specials, ATouchedBombIsDestroyedAndCreditedOnce) {
  //   row 0: G B Y * P . .
  //   row 1:  . . . s        the shot lands at (1, 3) under the bomb
  Scene s({"G B Y * P . . . . . .", " . . . . . . . . . ."});
  expectTheBombLeavesAtOnce(s, "G", {1, 3}, {0, 3}, {0, 3});
  // The list: Y (0,2), P (0,4), the shot (1,3), 0.05 s apart.
  const std::vector<Cell> order = {{0, 2}, {0, 4}, {1, 3}};
  std::vector<Cell> got;
  for (const auto& k : s.logic->credits)
    if (!(k.cell == Cell{0, 3})) got.push_back(k.cell);
  EXPECT_EQ(got, order);
  EXPECT_EQ(s.logic->gameState->Score, 40);
  EXPECT_EQ(s.occupancy(), "XX........./..........");
}

// A bomb the shot touches after a horizontal bomb that took the bomb's row:
// it still leaves at once, credited once, and is not left on screen out of
// its cell for the horizontal bomb's wave to credit later.
TEST(Specials, ABombTouchedAfterAHorizontalBombLeavesAtOnce) {
  //   row 0: G = * Y P        the shot lands at (1, 1), under = and *
  Scene s({"G = * Y P . . . . . .", " . . . . . . . . . ."});
  expectTheBombLeavesAtOnce(s, "R", {1, 1}, {0, 1}, {0, 2});
  EXPECT_EQ(s.logic->gameState->Score, s.logic->creditedScore());
}

// A bomb set off by another wave is destroyed as one bubble is, with no
// island check of its own: what hangs from it waits for the waves it starts.
TEST(Specials, ABombSetOffByAChainLeavesWhatHangsFromItToItsWaves) {
  //   row 0: . . s * *            the shot at (0, 2) touches the bomb A at (0, 3);
  //   row 1:  . . Y = . R         A's wave sets off the bomb B at (0, 4), pops Y,
  //   row 2: . . . . R R          then sets off the horizontal bomb H at (1, 3),
  //                               which takes (1, 5); the rest falls
  Scene s({". . . * * . . . . . .", " . . Y = . R . . . .", ". . . . R R . . . . ."}, 11, 1);
  s.shootInto("G", 0, 2, 0, 3);
  ASSERT_TRUE(s.settle());
  std::vector<int> scores;
  for (const auto& k : s.logic->credits)
    if (k.cell == Cell{1, 5}) scores.push_back(k.score);
  EXPECT_EQ(scores, std::vector<int>{10}) << "popped by the horizontal bomb, not dropped";
  EXPECT_EQ(s.occupancy(), ".........../........../.........../..........");
}

// A tint bomb that another wave reaches leaves then, before the bubbles it
// recoloured pop, instead of lingering until the end of its own wave.
TEST(Specials, ATintBombSetOffByAnotherWaveLeavesWhenTheWaveReachesIt) {
  //   row 0: . . s * T G G     the bomb's wave reaches T 0.05 s after the landing
  Scene s({". . . * T G G . . . .", " . . . . . . . . . ."});
  s.shootInto("R", 0, 2, 0, 3);
  const double t0 = s.now();
  ASSERT_TRUE(s.settle());
  const auto tint = creditTimes(s, {0, 4});
  ASSERT_EQ(tint.size(), 1u);
  EXPECT_NEAR(tint[0] - t0, 0.05 + 0.015, kFrame + 1e-6);
  for (Cell c : {Cell{0, 5}, Cell{0, 6}})
    for (double at : creditTimes(s, c)) EXPECT_GT(at, tint[0]) << "its own list pops after it left";
}

// A special bubble the hook pulled into the queue goes off when it is fired,
// against the bubble it struck.
TEST(Specials, ASpecialFiredFromTheLauncherGoesOffAgainstWhatItStruck) {
  struct Case {
    const char* name;
    const char* fired;
    std::vector<std::string> board;
    Cell into, touched;
    std::string after;  // occupancy once the turn is over
  };
  const std::vector<Case> cases = {
      // Its neighbours at (1, 2): the two above and the one to its right.
      {"bomb", "*", {"R G B R G . . . . . .", " . . . Y . . . . . ."}, {1, 2}, {0, 2}, "XX..X....../.........."},
      // Every visible bubble of the struck colour, wherever it is.
      {"colour bomb", "@", {"G B G R G . . . . . .", " . . . . . . . . . G"}, {1, 2}, {0, 2}, ".X.X......./.........."},
  };
  for (const auto& c : cases) {
    Scene s(c.board);
    Bubble* fired = s.shootInto(c.fired, c.into.row, c.into.column, c.touched.row, c.touched.column);
    ASSERT_TRUE(s.settle()) << c.name;
    EXPECT_FALSE(fired->gameObject().activeSelf()) << c.name << ": it went off";
    EXPECT_EQ(s.occupancy(), c.after) << c.name;
    EXPECT_EQ(s.turns(), 1) << c.name;
  }
}

TEST(Specials, ASpecialBesideTheShotGoesOffWithoutAMatch) {
  Scene s({"R R R R . . . . . . .", " G = . . . . . . . ."}, 11, 1);
  s.shootInto("P", 2, 1, 1, 1);  // purple matches nothing
  ASSERT_TRUE(s.settle());
  EXPECT_FALSE(s.log.contains("No explosions turn complete "));
  // The bomb clears row 1. That removes (1, 0) and (1, 1), the two bubbles above the shot at (2,
  // 1), so nothing holds the shot and row 2 ends up empty too.
  EXPECT_EQ(s.occupancy(), "XXXX......./........../...........");
}

TEST(Specials, LineBlastShootsItsPlaneAndLeavesWhenItArrives) {
  Scene s({"G B > Y P . . . . . .", " . . . . . . . . . ."});
  auto* blast = s.as<SBDirectionalLineBlast>(0, 2);
  blast->currentDirection = Dir::right;
  s.shootInto("R", 1, 2, 0, 2);
  // The arrow gives way to the plane right at the landing, before any time has passed.
  EXPECT_TRUE(blast->GOPlane->activeSelf());
  EXPECT_FALSE(blast->GOArrow->activeSelf());
  EXPECT_EQ(s.soundCount("DirectionalBlast"), 1);
  EXPECT_TRUE(s.log.contains("Shooting directional blast"));
  ASSERT_TRUE(s.settle());
  EXPECT_FALSE(blast->gameObject().activeSelf());
  EXPECT_EQ(s.at(0, 2), nullptr);
  EXPECT_EQ(creditTimes(s, {0, 3}).size(), 1u);
  EXPECT_EQ(creditTimes(s, {0, 4}).size(), 1u);
  EXPECT_EQ(s.at(0, 0)->gameObject().activeSelf(), true) << "left of the blast stays";
}

TEST(Specials, ColorBombAndAllItsTargetsGoInTheSameFrame) {
  Scene s({"G B G @ P G . . . . .", " . G . . . . . . . ."});
  s.shootInto("G", 1, 3, 0, 3);
  const double t0 = s.now();
  ASSERT_TRUE(s.settle());
  std::vector<double> times;
  for (const auto& k : s.logic->credits) times.push_back(k.at);
  ASSERT_GE(times.size(), 5u);  // the greens (0,0) (0,2) (0,5) (1,1), the shot, the bomb
  // There is no ring delay here: the targets, the shot and the bomb share one time, whereas a
  // plain group pops 0.05 s apart from ring to ring.
  for (double t : times) EXPECT_NEAR(t, times.front(), 1e-9);
  EXPECT_NEAR(times.front() - t0, 0.3 + 0.015, kFrame + 1e-6);
  // Only B at (0, 1) and P at (0, 4) remain, both in the top row.
  EXPECT_EQ(s.occupancy(), ".X..X....../..........");
}

TEST(Specials, FireCrackerTargetsTakeTheirGroupsWithThem) {
  //   The only candidates are the fire cracker's three picks among R R R B:
  //   any red target brings the whole red group.
  Scene s({"R R R . . . . . . . .", " . . ! . . . . . . ."}, 11, 1);
  // Yellow matches nothing, so the fire cracker at (1, 2) alone decides what goes.
  s.shootInto("Y", 2, 2, 1, 2);
  ASSERT_TRUE(s.settle());
  // Three of R R R and the shot: at least two reds are picked, so every red goes.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(s.at(0, c), nullptr) << c;
  // Two picked reds bring the same group, so a bubble can be asked for more than once. The score
  // still has to equal the sum of the credits.
  EXPECT_EQ(s.logic->gameState->Score, s.logic->creditedScore());
  EXPECT_EQ(s.turns(), 1);
}
