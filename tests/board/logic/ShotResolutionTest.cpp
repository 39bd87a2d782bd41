// Attaching the shot, matching, ring waves, covers, islands and crediting.
#include <gtest/gtest.h>

#include "board/model/TimerGoal.h"
#include "tests/board/logic/LogicFixture.h"

using logictest::Cell;
using logictest::Scene;

namespace {
constexpr double kFrame = 1.0 / 60;
}

// ---- attaching -------------------------------------------------------------------

TEST(Attach, TheNearestFreeCellWinsAndTiesGoToTheEarlierNeighbour) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    Cell touched;
    engine::Vec2 offset;  // of the shot from the touched bubble, in tiles
    Cell expected;
  };
  const std::vector<Case> cases = {
      // At the touched bubble itself left and right are nearest (0.91 W): left is listed first.
      {"tie left right", {"R R R R R R R R R R R", " . . . . . . . . . ."}, {0, 5}, {0, 0}, {1, 4}},
      {"tie, left taken", {"R R R R R R R R R R R", " . . . . G . . . . ."}, {0, 5}, {0, 0}, {1, 5}},
      {"below right", {"R R R R R R R R R R R", " . . . . . . . . . ."}, {0, 5}, {0.4f, -0.8f}, {1, 5}},
      {"below left", {"R R R R R R R R R R R", " . . . . . . . . . ."}, {0, 5}, {-0.4f, -0.8f}, {1, 4}},
      {"side", {"R R R . . . . . . . .", " . . . . . . . . . ."}, {0, 2}, {0.9f, 0}, {0, 3}},
      // Odd row: lower neighbours are (r+1, c) and (r+1, c+1).
      {"odd row lower left",
       {"R R R R R R R R R R R", " R R R R R R R R R R", ". . . . . . . . . . ."},
       {1, 3},
       {-0.4f, -0.8f},
       {2, 3}},
      {"odd row lower right",
       {"R R R R R R R R R R R", " R R R R R R R R R R", ". . . . . . . . . . ."},
       {1, 3},
       {0.4f, -0.8f},
       {2, 4}},
      // Equal distance to lower-left and lower-right: lower-left is listed first.
      {"tie below",
       {"R R R R R R R R R R R", " R R R R R R R R R R", ". . . . . . . . . . ."},
       {1, 3},
       {0, -0.85f},
       {2, 3}},
  };
  for (const auto& c : cases) {
    Scene s(c.board, 11, 1);
    const engine::Vec3 t = s.at(c.touched.row, c.touched.column)->worldPosition();
    const engine::Vec3 from{t.x + c.offset.x * Scene::kTile, t.y + c.offset.y * Scene::kTile, 0};
    Bubble* shot = s.shootAt("B", c.touched.row, c.touched.column, from);
    const Cell expected = c.expected;
    EXPECT_EQ((Cell{shot->Row, shot->Column}), expected) << c.name;
    EXPECT_EQ(s.at(expected.row, expected.column), shot) << c.name;
  }
}

TEST(Attach, TheShotSnapsToItsCellsGridPosition) {
  Scene s({"R R R R R R R R R R R", " . . . . . . . . . ."});
  const engine::Vec3 t = s.at(0, 5)->worldPosition();
  // The neighbour search puts the lower-right cell 0.455 W right of the touched
  // bubble; the grid has it 0.5 W right.
  Bubble* shot = s.shootAt("B", 0, 5, {t.x + 0.455f * Scene::kTile, t.y - 0.85f * Scene::kTile, 0});
  ASSERT_EQ((Cell{shot->Row, shot->Column}), (Cell{1, 5}));
  const engine::Vec3 grid = s.cellPosition(1, 5);
  EXPECT_FLOAT_EQ(shot->worldPosition().x, grid.x);
  EXPECT_FLOAT_EQ(shot->worldPosition().y, grid.y);
}

TEST(Attach, TopRowShotTakesTheNearestRowZeroCellAndTheLaterOneOnATie) {
  struct Case {
    float x;  // of the shot, in columns from column 0's centre
    int expected;
  };
  for (auto c : std::vector<Case>{{0, 0}, {0.9f, 1}, {0.5f, 1}, {3.4f, 3}, {3.5f, 4}, {20, 10}}) {
    Scene s({". . . . . . . . . . .", " . . . . . . . . . ."});
    const engine::Vec3 p0 = s.cellPosition(0, 0);
    Bubble* shot = s.make("R");
    shot->transform().setPosition({p0.x + c.x * 0.91f * Scene::kTile, p0.y + 0.3f, 0});
    s.openTurn(shot);
    s.logic->HandleTopRowMatches(shot);
    EXPECT_EQ((Cell{shot->Row, shot->Column}), (Cell{0, c.expected})) << c.x;
    EXPECT_TRUE(s.logic->didBubbleCollideWithTop);
  }
}

TEST(Attach, LandingBelowTheLastRowAddsARow) {
  Scene s({"R R R R R R R R R R R", " R R R R R R R R R R"});
  ASSERT_EQ(s.level->Rows, 2);
  Bubble* shot = s.shootInto("G", 2, 3, 1, 3);
  EXPECT_EQ((Cell{shot->Row, shot->Column}), (Cell{2, 3}));
  EXPECT_GT(s.level->Rows, 2);
  EXPECT_EQ(s.at(2, 3), shot);
}

TEST(Attach, NeighboursAreNudgedAndTheShotShakesThenTheScrollUpdates) {
  Scene s({"R R R R R R R R R R R", " . . . . . . . . . .", ". . . . . . . . . . ."});
  s.shootInto("G", 1, 4, 0, 4);
  std::vector<std::pair<int, float>> nudges;
  for (auto n : s.screen->nudges) nudges.emplace_back(n.row, n.strength);
  EXPECT_EQ(nudges, (std::vector<std::pair<int, float>>{{-1, 0.025f}, {0, 0.05f}, {2, 0.05f}, {3, 0.025f}}));
  ASSERT_EQ(s.screen->shakes.size(), 1u);
  const double landed = s.now();
  s.run(0.5);
  ASSERT_EQ(s.scroll.count("update"), 1);
  EXPECT_NEAR(s.scroll.calls.front().at - landed, 0.35, kFrame + 1e-6);
}

TEST(Attach, OnTimerLevelsTheShakeDoesNotScroll) {
  Scene s({"R R R R R R R R R R R", " . . . . . . . . . ."});
  s.info.Goals = {std::make_shared<TimerGoal>()};
  s.shootInto("G", 1, 4, 0, 4);
  s.run(0.5);
  EXPECT_EQ(s.scroll.count("update"), 0);
}

TEST(Attach, AShotWithNoFreeCellGoesBackToItsPoolAndClosesTheTurn) {
  Scene s({"R G . . . . . . . . .", " B . . . . . . . . ."});
  Bubble* shot = s.shootAt("Y", 0, 0, s.cellPosition(0, 0));
  EXPECT_TRUE(s.log.contains("Returning here"));
  EXPECT_EQ(s.turns(), 1);
  EXPECT_FALSE(s.logic->currentTurnActive);
  EXPECT_GE(s.screen->unlocks, 1);
  EXPECT_FALSE(shot->gameObject().activeSelf());  // back in its pool
  EXPECT_EQ(s.occupancy(), "XX........./X.........");
}

TEST(Attach, ASecondTouchedBubbleOfTheSameFlightDoesNotAttachTheShotAgain) {
  Scene s({"R R . . . . . . . . .", " . . . . . . . . . ."});
  Bubble* shot = s.shootInto("G", 1, 1, 0, 1);
  s.logic->HandleMatches(shot, s.at(0, 0));
  int held = 0;
  for (const auto& row : s.level->Tiles)
    for (Bubble* b : row) held += b == shot;
  EXPECT_EQ(held, 1);
  EXPECT_TRUE(s.settle());
  EXPECT_EQ(s.turns(), 1);
}

// ---- no match, match -----------------------------------------------------------------

TEST(Match, ARedShotBesideOneRedPopsNothingAndCompletesTheTurnOnce) {
  Scene s({"R G . . . . . . . . .", " . . . . . . . . . ."});
  s.shootInto("R", 1, 0, 0, 0);
  EXPECT_TRUE(s.log.contains("No explosions turn complete "));
  EXPECT_EQ(s.soundCount("BubblePopFail"), 1);
  s.run(1);
  EXPECT_EQ(s.turns(), 1);
  EXPECT_FALSE(s.log.contains("Danger: Turn completed twice"));
  EXPECT_EQ(s.occupancy(), "XX........./X.........");
  EXPECT_TRUE(s.logic->credits.empty());
}

TEST(Match, AGroupOfThreePopsRingByRingFromTheShot) {
  Scene s({"R R . . . . . . . . G", " . . . . . . . . . ."});
  s.shootInto("R", 0, 2, 0, 1);
  const double t0 = s.now();
  EXPECT_FALSE(s.at(0, 2)->colliderEnabled());  // ring 0 pops at once
  EXPECT_TRUE(s.at(0, 1)->colliderEnabled());
  EXPECT_TRUE(s.settle());
  ASSERT_EQ(s.logic->credits.size(), 3u);
  const std::vector<Cell> order = {{0, 2}, {0, 1}, {0, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(s.logic->credits[i].cell, order[i]) << i;
    const double expected = t0 + 0.05 * static_cast<double>(i) + 0.015;
    EXPECT_NEAR(s.logic->credits[i].at, expected, kFrame) << i;
    EXPECT_EQ(s.logic->credits[i].score, 10) << i;
  }
  EXPECT_EQ(s.occupancy(), "..........X/..........");
  EXPECT_EQ(s.turns(), 1);
  EXPECT_EQ(s.logic->gameState->Score, 30);
  EXPECT_GE(s.scroll.count("perform"), 1);
  EXPECT_EQ(s.soundCount("BubblePopFail"), 0);
  EXPECT_EQ(s.events->colours.size(), 3u);
}
