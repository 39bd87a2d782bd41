// Attaching the shot, matching, ring waves, covers, islands and crediting.
#include <gtest/gtest.h>

#include "board/model/BlockerSpiderWeb.h"
#include "board/model/CloudCover.h"
#include "board/model/IceCover.h"
#include "board/model/TimerGoal.h"
#include "tests/board/logic/LogicFixture.h"

using logictest::Cell;
using logictest::Scene;

namespace {
// One frame at 60 frames a second, the slack allowed on expected times, since an event can only be
// seen on a frame step.
constexpr double kFrame = 1.0 / 60;
}

// ---- attaching -------------------------------------------------------------------

TEST(Attach, TheNearestFreeCellWinsAndTiesGoToTheEarlierNeighbour) {
  // One landing. The shot starts at the touched bubble's centre plus offset, with y pointing up,
  // so {0.4, -0.8} lies below and to the right. The board strings list rows from the top, and odd
  // rows hold ten cells instead of eleven.
  struct Case {
    const char* name;
    std::vector<std::string> board;
    Cell touched;
    engine::Vec2 offset;  // of the shot from the touched bubble, in tiles
    Cell expected;
    std::optional<Cell> ghost = std::nullopt;  // the cell the launcher's ghost showed
  };
  // In "tie, left taken" the touched bubble (0, 5) has red on both sides and green at (1, 4), so
  // (1, 5) is its one free neighbour and wins although it comes later in the list.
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
      // The board moved a little under the flight: the ghost's cell, still free beside the struck bubble, stands.
      {"the ghost's cell",
       {"R R R R R R R R R R R", " . . . . . . . . . ."},
       {0, 5},
       {0.4f, -0.8f},
       {1, 4},
       Cell{1, 4}},
      {"a ghost cell taken since",
       {"R R R R R R R R R R R", " . . . . G . . . . ."},
       {0, 5},
       {0, 0},
       {1, 5},
       Cell{1, 4}},
      {"a ghost cell not beside it",
       {"R R R R R R R R R R R", " . . . . . . . . . ."},
       {0, 5},
       {0.4f, -0.8f},
       {1, 5},
       Cell{1, 8}},
  };
  for (const auto& c : cases) {
    Scene s(c.board, 11, 1);
    const engine::Vec3 t = s.at(c.touched.row, c.touched.column)->worldPosition();
    const engine::Vec3 from{t.x + c.offset.x * Scene::kTile, t.y + c.offset.y * Scene::kTile, 0};
    Bubble* shot = s.make("B");
    shot->transform().setPosition(from);
    // Set before HandleMatches because the cell is chosen there. Cases without a ghost leave
    // aimedCell untouched and so exercise the plain nearest-cell search.
    if (c.ghost) shot->aimedCell = LevelUtils::Cell{c.ghost->row, c.ghost->column};
    s.openTurn(shot);
    s.logic->HandleMatches(shot, s.at(c.touched.row, c.touched.column));
    const Cell expected = c.expected;
    // The link is checked from both ends: the Row and Column the shot stores, and the bubble the
    // board holds in that cell. Later steps look bubbles up either way, so the two must agree.
    EXPECT_EQ((Cell{shot->Row, shot->Column}), expected) << c.name;
    EXPECT_EQ(s.at(expected.row, expected.column), shot) << c.name;
  }
}

// Choosing a cell and placing the bubble use different spacings, 0.455 and 0.5 tiles for half a
// column. A shot left at the search position would sit 0.045 tiles off its grid place.
TEST(Attach, TheShotSnapsToItsCellsGridPosition) {
  Scene s({"R R R R R R R R R R R", " . . . . . . . . . ."});
  const engine::Vec3 t = s.at(0, 5)->worldPosition();
  // The neighbour search puts the lower-right cell 0.455 W right of the touched
  // bubble; the grid has it 0.5 W right.
  Bubble* shot = s.shootAt("B", 0, 5, {t.x + 0.455f * Scene::kTile, t.y - 0.85f * Scene::kTile, 0});
  // The position checks below compare with cell (1, 5), so they mean something only if the shot
  // was attached there.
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
  // Columns are 0.91 tiles apart here. At 3.5 the shot is at 3.185 tiles, halfway between column 3
  // at 2.73 and column 4 at 3.64, and the later column wins. At 20 it is far past the right edge
  // and ends in the last column, 10.
  for (auto c : std::vector<Case>{{0, 0}, {0.9f, 1}, {0.5f, 1}, {3.4f, 3}, {3.5f, 4}, {20, 10}}) {
    Scene s({". . . . . . . . . . .", " . . . . . . . . . ."});
    const engine::Vec3 p0 = s.cellPosition(0, 0);
    Bubble* shot = s.make("R");
    // The board is empty, so the shot touches no bubble and is placed a little above row 0, which
    // is why HandleTopRowMatches resolves it and not HandleMatches.
    shot->transform().setPosition({p0.x + c.x * 0.91f * Scene::kTile, p0.y + 0.3f, 0});
    s.openTurn(shot);
    s.logic->HandleTopRowMatches(shot);
    EXPECT_EQ((Cell{shot->Row, shot->Column}), (Cell{0, c.expected})) << c.x;
    EXPECT_FALSE(s.logic->didBubbleCollideWithTop) << "read by this shot's resolution, not kept for the next";
  }
}

TEST(Attach, LandingBelowTheLastRowAddsARow) {
  Scene s({"R R R R R R R R R R R", " R R R R R R R R R R"});
  // Rows 0 and 1 are all the level has at this point, so cell (2, 3) does not exist until the
  // landing adds a row for it.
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
  // The shot lands in row 1. Rows one step away (0 and 2) get 0.05, rows two steps away (-1 and 3)
  // get half of that, and its own row gets none. Row -1 is requested too, although it lies above
  // the board.
  EXPECT_EQ(nudges, (std::vector<std::pair<int, float>>{{-1, 0.025f}, {0, 0.05f}, {2, 0.05f}, {3, 0.025f}}));
  ASSERT_EQ(s.screen->shakes.size(), 1u);
  const double landed = s.now();
  s.run(0.5);
  ASSERT_EQ(s.scroll.count("update"), 1);
  // This reads the first recorded scroll call, so any other scroll call made before the update
  // would be measured in its place.
  EXPECT_NEAR(s.scroll.calls.front().at - landed, 0.35, kFrame + 1e-6);
}

TEST(Attach, OnTimerLevelsTheShakeDoesNotScroll) {
  Scene s({"R R R R R R R R R R R", " . . . . . . . . . ."});
  s.info.Goals = {std::make_shared<TimerGoal>()};
  s.shootInto("G", 1, 4, 0, 4);
  // Half a second outlasts the 0.35 s after which the update comes on other levels, so a count of
  // zero shows that it was left out and not just still pending.
  s.run(0.5);
  EXPECT_EQ(s.scroll.count("update"), 0);
}

TEST(Attach, AShotWithNoFreeCellGoesBackToItsPoolAndClosesTheTurn) {
  // The touched bubble (0, 0) has two neighbours on the board, (0, 1) and (1, 0), and both are
  // taken, so the search has no cell to offer.
  Scene s({"R G . . . . . . . . .", " B . . . . . . . . ."});
  Bubble* shot = s.shootAt("Y", 0, 0, s.cellPosition(0, 0));
  EXPECT_TRUE(s.log.contains("Returning here"));
  // A shot that finds no place still uses up its turn. Without this completion the turn would stay
  // open and the launcher locked.
  EXPECT_EQ(s.turns(), 1);
  EXPECT_FALSE(s.logic->currentTurnActive);
  EXPECT_GE(s.screen->unlocks, 1);
  EXPECT_FALSE(shot->gameObject().activeSelf());  // back in its pool
  // In the occupancy string X is a held cell, a dot an empty one and a slash the end of a row. The
  // result equals the starting board, so the shot left nothing behind.
  EXPECT_EQ(s.occupancy(), "XX........./X.........");
}

TEST(Attach, ASecondTouchedBubbleOfTheSameFlightDoesNotAttachTheShotAgain) {
  Scene s({"R R . . . . . . . . .", " . . . . . . . . . ."});
  Bubble* shot = s.shootInto("G", 1, 1, 0, 1);
  // The second touched bubble (0, 0) still has (1, 0) free beside it, so attaching again would put
  // the same shot in two cells. The count over the whole board below would then be 2.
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
  // The turn has already been completed by the failed match. The extra second gives a late second
  // completion time to show up before the turns are counted.
  s.run(1);
  EXPECT_EQ(s.turns(), 1);
  EXPECT_FALSE(s.log.contains("Danger: Turn completed twice"));
  EXPECT_EQ(s.occupancy(), "XX........./X.........");
  EXPECT_TRUE(s.logic->credits.empty());
}

// Rings count steps from the shot through the matching group. Here each ring holds one bubble: the
// shot at (0, 2), then (0, 1), then (0, 0).
TEST(Match, AGroupOfThreePopsRingByRingFromTheShot) {
  Scene s({"R R . . . . . . . . G", " . . . . . . . . . ."});
  s.shootInto("R", 0, 2, 0, 1);
  const double t0 = s.now();
  // Losing the collider marks the moment a bubble pops. Ring 0 has lost it as soon as the shot
  // lands, while ring 1 still waits for its turn 0.05 s later.
  EXPECT_FALSE(s.at(0, 2)->colliderEnabled());  // ring 0 pops at once
  EXPECT_TRUE(s.at(0, 1)->colliderEnabled());
  EXPECT_TRUE(s.settle());
  ASSERT_EQ(s.logic->credits.size(), 3u);
  const std::vector<Cell> order = {{0, 2}, {0, 1}, {0, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(s.logic->credits[i].cell, order[i]) << i;
    // Rings start 0.05 s apart and a bubble is credited 0.015 s after it pops, so the credits are
    // due at 0.015, 0.065 and 0.115 s after the landing.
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

// ---- covers ----------------------------------------------------------------------------

TEST(Covers, IceBreaksOnceAndItsBubbleLeavesAtItsNextDestruction) {
  Scene s({"R Ri . . . . . . . . G", " . . . . . . . . . .", ". . . . . . . . . . ."});
  auto* iced = s.as<ColorBubble>(0, 1);
  s.shootInto("R", 0, 2, 0, 1);
  ASSERT_TRUE(s.settle());
  EXPECT_EQ(s.at(0, 1), iced) << "the ice took the destruction";
  EXPECT_EQ(iced->CoverType, CoverType::None);
  // The mark has to be taken off again, because getValidExplosionBubbles drops marked bubbles and
  // this one could then never be popped by a later wave.
  EXPECT_FALSE(iced->IsBeingDestroyed);
  EXPECT_EQ(s.at(0, 0), nullptr);
  EXPECT_EQ(s.at(0, 2), nullptr);
  s.run(0.2);
  EXPECT_EQ(s.rt.findAll<IceCover>().size(), 0u) << "the ice is back in its pool";
  // The settled turn is over, so the flag is raised by hand to let the direct call below run as it
  // would inside a turn.
  s.logic->currentTurnActive = true;
  s.logic->checkAndDestroyBubble(iced);
  EXPECT_EQ(s.at(0, 1), nullptr);
  EXPECT_FALSE(iced->gameObject().activeSelf());
}

TEST(Covers, AShotBesideACloudClearsItWithoutAMatch) {
  Scene s({"B Bc G . . . . . . . .", " . . . . . . . . . ."});
  auto* clouded = s.as<ColorBubble>(0, 1);
  // The pool is fetched before the shot, while the bubble still has its cloud. Its count of
  // created objects later shows that one effect was played.
  ObjectPool* cloudFx = s.fx->GetCoverParticlePool(CoverType::Cloud);
  s.shootInto("Y", 1, 1, 0, 1);
  // The bubble counts as uncovered from the moment of landing, although the cover object stays in
  // the scene for another 0.1 s to play its break.
  EXPECT_EQ(clouded->CoverType, CoverType::None);
  const double t0 = s.now();
  ASSERT_EQ(s.rt.findAll<CloudCover>().size(), 1u) << "the cover plays its break first";
  s.t.driver.runUntil([&] { return s.rt.findAll<CloudCover>().empty(); }, 1);
  EXPECT_NEAR(s.now() - t0, 0.1, 1.0 / 60 + 1e-6);
  EXPECT_EQ(cloudFx->created(), 1) << "the cloud's particle at the bubble";
  EXPECT_TRUE(s.settle());
  EXPECT_EQ(s.at(0, 1), clouded);
}

// ---- islands and falls ------------------------------------------------------------------

TEST(Islands, WhatFallsWhenItsSupportPops) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    std::string shot;
    Cell into, touched;
    std::vector<Cell> stay;  // below row 0
    std::vector<Cell> fall;
  };
  // The shot completes R R R in row 0 at (0, 2); what hangs from (0,1)/(0,2) is cut loose.
  const std::vector<Case> cases = {
      {"two hanging, one webbed: they stay",
       {"R R . . . . . . . . G", " Bw . . . . . . . . .", "Y . . . . . . . . . ."},
       "R",
       {0, 2},
       {0, 1},
       {{1, 0}, {2, 0}},
       {}},
      {"a lone webbed bubble falls",
       {"R R . . . . . . . . G", " Bw . . . . . . . . ."},
       "R",
       {0, 2},
       {0, 1},
       {},
       {{1, 0}}},
      {"a plain island falls",
       {"R R . . . . . . . . G", " B . . . . . . . . .", "Y . . . . . . . . . ."},
       "R",
       {0, 2},
       {0, 1},
       {},
       {{1, 0}, {2, 0}}},
  };
  for (const auto& c : cases) {
    Scene s(c.board, 11, 1);
    s.shootInto(c.shot, c.into.row, c.into.column, c.touched.row, c.touched.column);
    ASSERT_TRUE(s.settle()) << c.name;
    for (Cell k : c.stay) EXPECT_NE(s.at(k.row, k.column), nullptr) << c.name;
    for (Cell k : c.fall) {
      EXPECT_EQ(s.at(k.row, k.column), nullptr) << c.name;
      int credited = 0;
      // A dropped bubble earns 50 and a popped one 10, so asking for a score of 50 proves that the
      // bubble fell and was not taken by the match.
      for (const auto& r : s.logic->credits) credited += r.cell == k && r.score == 50;
      EXPECT_EQ(credited, 1) << c.name << " (" << k.row << "," << k.column << ")";
    }
  }
}

TEST(Islands, AFallingWebbedBubbleGivesItsWebBack) {
  Scene s({"R R . . . . . . . . G", " Bw . . . . . . . . ."});
  // The pointer is taken before the shot, because the cell is empty once the bubble has fallen.
  Bubble* webbed = s.at(1, 0);
  s.shootInto("R", 0, 2, 0, 1);
  ASSERT_TRUE(s.settle());
  EXPECT_FALSE(webbed->hasSpiderWeb);
  // The flag and the web object are separate state. Bubbles are reused from pools, so a web left
  // as a child would come back with the next use of this bubble.
  for (auto* web : s.rt.findAll<BlockerSpiderWeb>()) EXPECT_NE(web->transform().parent(), &webbed->transform());
}

TEST(Islands, AWebCellCutLooseBreaksWithSticky) {
  Scene s({"R R . . . . . . . . G", " W . . . . . . . . ."});
  // The web cell at (1, 0) hangs from (0, 0) and (0, 1), and both pop with the match, so nothing
  // is left to hold it.
  Bubble* web = s.at(1, 0);
  s.shootInto("R", 0, 2, 0, 1);
  ASSERT_TRUE(s.settle());
  EXPECT_FALSE(web->gameObject().activeSelf()) << "destroyed, not falling";
  EXPECT_EQ(s.soundCount("Sticky"), 1);
}

TEST(Islands, IslandsWaitBeforeTheyDrop) {
  Scene s({"R R . . . . . . . . G", " B . . . . . . . . ."});
  s.shootInto("R", 0, 2, 0, 1);
  const double t0 = s.now();
  ASSERT_TRUE(s.settle());
  // Both start at zero, so a credit that never comes makes the checks below fail instead of
  // passing unnoticed.
  double popped = 0, dropped = 0;
  for (const auto& k : s.logic->credits) {
    if (k.cell == (Cell{0, 0})) popped = k.at;
    if (k.cell == (Cell{1, 0})) dropped = k.at;
  }
  // Cell (0, 0) is in ring 2, the last to pop: two steps of 0.05 s plus 0.015 s to the credit
  // gives 0.115 s. The island's credit follows 0.04 s later, at about 0.155 s.
  EXPECT_NEAR(popped - t0, 0.1 + 0.015, 1.0 / 60);
  EXPECT_NEAR(dropped - popped, 0.04, 1.0 / 60 + 1e-6);
}

// ---- waves and crediting ------------------------------------------------------------------

TEST(Waves, ValidTargetsDropRepeatsAndBubblesAlreadyTaken) {
  Scene s({"R G B Y . . . . . . ."});
  Bubble *r = s.at(0, 0), *g = s.at(0, 1), *b = s.at(0, 2), *y = s.at(0, 3);
  y->IsBeingDestroyed = true;
  // The first appearance of a bubble decides its place, so the order r, g, b survives. The later r
  // and g, the null entry and the already marked y are skipped.
  const auto valid = s.logic->getValidExplosionBubbles({r, g, r, y, b, nullptr, g});
  EXPECT_EQ(valid, (std::vector<Bubble*>{r, g, b}));
  for (Bubble* k : valid) EXPECT_TRUE(k->IsBeingDestroyed);
  // Accepted bubbles are marked by the call itself. That is how overlapping waves avoid popping
  // and crediting the same bubble twice.
  EXPECT_TRUE(s.logic->getValidExplosionBubbles({r, g, b}).empty());
}

TEST(Waves, AGroupFartherThanTwentyRingsStillPopsWhole) {
  // A red chain down column 0 from row 0 to row 22; the shot lands at its top.
  std::vector<std::string> rows;
  // Column 0 of one row touches column 0 of the next, whichever row is the odd one, so the chain
  // adds one bubble per ring and its last is in ring 22. Row 0 leaves column 0 free for the shot.
  for (int r = 0; r < 23; ++r)
    rows.push_back(r == 0 ? ". G . . . . . . . . G" : (r % 2 ? "R . . . . . . . . ." : "R . . . . . . . . . ."));
  Scene s(rows);
  s.shootInto("R", 0, 0, 1, 0);
  ASSERT_TRUE(s.settle(20));
  // The ring loop gives up at 20 and logs this, yet rings 21 and 22 must still pop. The checks
  // that follow make sure that stopping early loses no bubble and leaves none marked.
  EXPECT_TRUE(s.log.contains("This should never happen. Aborting loop.3i is 20"));
  for (int r = 0; r < 23; ++r) EXPECT_EQ(s.at(r, 0), nullptr) << r;
  for (const auto& row : s.level->Tiles)
    for (Bubble* b : row) EXPECT_TRUE(!b || !b->IsBeingDestroyed) << "nothing stays marked on the board";
  // The shot and the 22 reds below it, each credited once.
  EXPECT_EQ(s.logic->credits.size(), 23u);
}

TEST(Waves, CreditingReturnsOverlaysCountsCollectablesAndShowsTheScore) {
  Scene s({"Rw Gf C . . . . . . . .", " . . . . . . . . . ."});
  Bubble *webbed = s.at(0, 0), *winged = s.at(0, 1), *recipe = s.at(0, 2);
  // The webbed bubble is the one given a score. The other two add nothing, so the running total
  // stays at 7 after the first credit.
  webbed->score = 7;
  s.logic->OnBubbleExploded(webbed);
  s.logic->OnBubbleExploded(winged);
  s.logic->OnBubbleExploded(recipe);
  EXPECT_FALSE(webbed->hasSpiderWeb);
  EXPECT_FALSE(winged->isFlyingBubble);
  EXPECT_EQ(winged->wings.get(), nullptr);
  for (auto* web : s.rt.findAll<BlockerSpiderWeb>()) EXPECT_FALSE(web->gameObject().activeInHierarchy());
  EXPECT_EQ(s.events->collectables, 1);
  EXPECT_EQ(s.logic->gameState->Score, 7);
  // The score display is refreshed on every credit, including those that add nothing, hence three
  // equal entries.
  EXPECT_EQ(s.hud.scores, (std::vector<int>{7, 7, 7}));
  auto texts = s.rt.findAll<logictest::FakeScoreText>();
  ASSERT_EQ(texts.size(), 3u);
  // The sum is compared because the order in which findAll returns the texts is not relied on: one
  // shows 7 and the others 0.
  EXPECT_EQ(texts[0]->shown + texts[1]->shown + texts[2]->shown, 7);
}

TEST(Waves, EachWaveChargesTheOrbAndItsLastParticlesFillIt) {
  Scene s({"R R . . . . B . . . G", " . . . . . . . . . ."});
  s.info.chargedShotMatchFillRate = 0.6f;
  auto& orb = s.rt.createObject("orb");
  orb.transform().setPosition({2, -6, 0});
  s.queue->orb = &orb;
  s.shootInto("R", 0, 2, 0, 1);
  // The pending charge is booked when the wave starts, before any particle has flown. The visible
  // fill is a separate, later call that waits for the particles to arrive.
  EXPECT_EQ(s.queue->fillTempCalls, 1);
  EXPECT_FLOAT_EQ(s.queue->fillTemp, 0.6f);
  ASSERT_TRUE(s.settle());
  s.run(2);  // the particles fly
  EXPECT_EQ(s.queue->fillCalls, 1) << "one fill per wave, from its last effect";
  EXPECT_EQ(s.queue->equipCalls, 0) << "0.6 is not full";
  s.shootInto("G", 0, 9, 0, 10);
  // The third green is added after the shot has landed. Had it been there earlier, the shot would
  // have matched three and started a wave of its own, and the fill counts below would be off by
  // one.
  s.put(1, 9, "G");
  // This second wave is started directly. Together the two waves charge 0.6 + 0.6 = 1.2, which is
  // past full, whereas the first alone was short of it.
  s.logic->checkAndDestroyTiles({s.at(0, 10), s.at(1, 9), s.at(0, 9)}, false, 0.05f, false);
  ASSERT_TRUE(s.settle());
  s.run(2);
  EXPECT_EQ(s.queue->fillCalls, 2);
  EXPECT_EQ(s.queue->equipCalls, 1) << "full: the charged shot comes when the particles land";
}

TEST(Waves, NoChargeParticlesWhileTheChargedShotIsEquipped) {
  Scene s({"R R . . . . . . . . G", " . . . . . . . . . ."});
  s.info.chargedShotMatchFillRate = 0.6f;
  auto& orb = s.rt.createObject("orb");
  s.queue->orb = &orb;
  // The match and the fill rate are those of the charging test above. The equipped charged shot is
  // what has to suppress the particles.
  s.queue->equipped = true;
  ObjectPool* particles = s.fx->ExplosionFX.get();
  s.shootInto("R", 0, 2, 0, 1);
  EXPECT_EQ(particles->created(), 0);
}
