// In-game booster bubbles, the charged shot and the preview marker: what each
// takes, and how the resolution sets them off.
#include <gtest/gtest.h>

#include <cmath>

#include "board/boosters/AOEAnimatorBubble.h"
#include "board/boosters/BoosterTemplates.h"
#include "board/boosters/ChargedShotBubble.h"
#include "board/boosters/IGBBeamBubble.h"
#include "board/boosters/IGBColorBombBubble.h"
#include "board/boosters/IGBHook.h"
#include "board/boosters/IGBHorizontalBombBubble.h"
#include "board/boosters/IGBRainbowBubble.h"
#include "board/boosters/IGBTapAndBlastBubble.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/board/logic/LogicFixture.h"

using logictest::Cell;
using logictest::cellsOf;
using logictest::offScreen;
using logictest::Scene;
using Pose = IGBBubble::IGBBubbleAnimationType;

namespace {

// Time checks below allow one step of slack, about 0.0167 s, since a pop can be credited up to a
// step after its due time.
constexpr double kFrame = 1.0 / 60;

// The result is null when the pool hands out no object or the object carries no T, so T has to be
// a component that the pool for `type` really holds. IGBBubble serves where the kind varies from
// case to case.
template <class T>
T* booster(Scene& s, IGBBubbleType type) {
  engine::GameObject* obj = s.take(s.pools->GetPurchasableBoosterBubblePool(type));
  return obj ? obj->getComponent<T>() : nullptr;
}

/// Puts `b` at the empty cell (row, column) as the booster's landing would.
template <class T>
T* standAt(Scene& s, T* b, int row, int column) {
  // The bubble's own Row and Column, its world position and the board's tile have to agree, as
  // Resolve may read any of them. No turn opens here, so a test can ask for the target list alone,
  // without popping anything.
  b->Row = row;
  b->Column = column;
  b->transform().setPosition(s.cellPosition(row, column));
  s.level->SetTile(row, column, b);
  return b;
}

/// Fires a booster so that its flight ends at the empty cell `to` against `touched`.
template <class T>
T* landBooster(Scene& s, IGBBubbleType type, Cell to, Cell touched) {
  // The flight itself is skipped: the booster is moved to the position of `to`, the turn is opened
  // for it, and HandleMatches then gets the struck bubble. Unlike standAt, this sets neither Row
  // and Column nor the tile, and leaves the landing to the game logic.
  T* b = booster<T>(s, type);
  b->transform().setPosition(s.cellPosition(to.row, to.column));
  s.openTurn(b);
  s.logic->HandleMatches(b, s.at(touched.row, touched.column));
  return b;
}

// The charged shot comes from the energy bubble pool, not from the purchasable boosters, so
// booster() cannot fetch it.
ChargedShotBubble* chargedShot(Scene& s) {
  engine::GameObject* obj = s.take(s.pools->EnergyBubblePool.get());
  return obj ? obj->getComponent<ChargedShotBubble>() : nullptr;
}

// Seven full rows, 11 bubbles in even ones and 10 in odd ones, which sit half a cell to the right.
// With no gaps, a cell can be absent from a target list only because it lies off the board.
const std::vector<std::string> kFull = {"R R R R R R R R R R R", " R R R R R R R R R R",  "R R R R R R R R R R R",
                                        " R R R R R R R R R R",  "R R R R R R R R R R R", " R R R R R R R R R R",
                                        "R R R R R R R R R R R"};

}  // namespace

// ---- the charged shot ------------------------------------------------------------------

TEST(ChargedShot, TakesTheEighteenCellsInOrderSkippingThoseOffTheBoard) {
  struct Case {
    const char* name;
    Cell at;
    std::vector<Cell> expected;  // then the charged shot itself
  };
  // Odd rows are shifted, so the diagonal columns depend on the row's parity. From (4, 5) the
  // upper neighbours are (3, 4) and (3, 5); from (3, 5) they are (2, 5) and (2, 6). Row 0 loses
  // the seven cells above it, which leaves 11 of the 18.
  const std::vector<Case> cases = {
      {"even row interior",
       {4, 5},
       {{4, 4},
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
        {6, 4}}},
      {"odd row interior",
       {3, 5},
       {{3, 4},
        {3, 3},
        {2, 5},
        {2, 4},
        {1, 4},
        {1, 5},
        {2, 6},
        {2, 7},
        {1, 6},
        {3, 6},
        {3, 7},
        {4, 6},
        {4, 7},
        {5, 6},
        {5, 5},
        {4, 5},
        {4, 4},
        {5, 4}}},
      // Column 0 of an even row: left, leftLeft, topLeft, topLeftLeft,
      // topTopLeft, bottomLeft, bottomLeftLeft, bottomBottomLeft are gone.
      {"even row column 0", {4, 0}, {{2, 0}, {3, 0}, {3, 1}, {2, 1}, {4, 1}, {4, 2}, {5, 0}, {5, 1}, {6, 1}, {6, 0}}},
      {"row 0", {0, 5}, {{0, 4}, {0, 3}, {0, 6}, {0, 7}, {1, 5}, {1, 6}, {2, 6}, {2, 5}, {1, 4}, {1, 3}, {2, 4}}},
      {"last column of an odd row",
       {3, 9},
       {{3, 8}, {3, 7}, {2, 9}, {2, 8}, {1, 8}, {1, 9}, {2, 10}, {4, 10}, {5, 9}, {4, 9}, {4, 8}, {5, 8}}},
      {"bottom row", {6, 5}, {{6, 4}, {6, 3}, {5, 4}, {5, 3}, {4, 4}, {4, 5}, {5, 5}, {5, 6}, {4, 6}, {6, 6}, {6, 7}}},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh board, because the one before has emptied a cell and started pushing
    // bubbles about.
    Scene s(kFull);
    s.level->SetTile(c.at.row, c.at.column, nullptr);
    auto* shot = standAt(s, chargedShot(s), c.at.row, c.at.column);
    auto list = shot->getBubblesToExplode(*s.level);
    ASSERT_FALSE(list.empty()) << c.name;
    // The shot has to come last. It is then taken off so that the remaining cells compare one by
    // one, order included.
    EXPECT_EQ(list.back(), shot) << c.name;
    list.pop_back();
    EXPECT_EQ(cellsOf(list), c.expected) << c.name;
  }
}

TEST(ChargedShot, PreviewKeepsRowsBelowTheBoardButNotCellsOffItsSides) {
  Scene s({"R R R R R R R R R R R"});
  // The board has a single row, yet cells in rows 1 and 2 are listed, since a preview may point
  // below the last row. Of the 18 cells around (0, 0) six remain: the others have a negative row
  // or column, such as (1, -1) at the lower left.
  const auto cells = ChargedShotBubble::getAOEPositions(*s.logic, 0, 0);
  std::vector<Cell> got;
  for (const auto& c : cells) got.push_back({c.Row, c.Column});
  EXPECT_EQ(got, (std::vector<Cell>{{0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 1}, {2, 0}}));
  for (const auto& c : cells) {
    const engine::Vec3 p = s.cellPosition(c.Row, c.Column);
    EXPECT_FLOAT_EQ(c.Position.x, p.x);
    EXPECT_FLOAT_EQ(c.Position.y, p.y);
  }
  // From (1, 9) the cell to the right would be (1, 10), past the end of an odd row, while (0, 10)
  // at the upper right is still valid. The limit therefore has to follow each listed cell's own
  // row, not the row of the shot.
  const auto far = ChargedShotBubble::getAOEPositions(*s.logic, 1, 9);  // odd rows end at column 9
  for (const auto& c : far) EXPECT_LT(c.Column, c.Row % 2 ? 10 : 11);
}

// The push is the little shove that neighbours get while the shot charges. Its total time differs
// by cell, but each one tried here has to be over before 1.5 s, when the blast takes the bubbles.
// The longest, 34/61 of 2 s, lasts about 1.11 s.
TEST(ChargedShot, EveryPushOutReturnsHomeBeforeTheBlast) {
  using P = ChargedShotBubble::RelativePosition;
  constexpr float D = 2;
  struct Case {
    P cell;
    float total;  // in 61ths of D
  };
  for (auto c : std::vector<Case>{{P::left, 34},
                                  {P::right, 34},
                                  {P::leftLeft, 30},
                                  {P::rightRight, 30},
                                  {P::topLeft, 34},
                                  {P::bottomRight, 34},
                                  {P::topTop, 27},
                                  {P::bottomBottomLeft, 27}}) {
    const auto p = ChargedShotBubble::pushOutFor(c.cell);
    EXPECT_NEAR(p.totalSeconds(), c.total / 61 * D, 1e-5) << static_cast<int>(c.cell);
    EXPECT_LT(p.totalSeconds(), 1.5f);
  }
  EXPECT_FLOAT_EQ(ChargedShotBubble::pushOutFor(P::left).offset.x, -0.166f);
  EXPECT_FLOAT_EQ(ChargedShotBubble::pushOutFor(P::topTop).offset.y, 0.16f);

  Scene s(kFull);
  s.level->SetTile(4, 5, nullptr);
  auto* shot = standAt(s, chargedShot(s), 4, 5);
  Bubble* left = s.at(4, 4);
  // The home position has to be read first, because getBubblesToExplode does more than list cells:
  // it also starts the push.
  const engine::Vec3 home = left->worldPosition();
  shot->getBubblesToExplode(*s.level);
  // With D = 2 the wait ends at about 0.23 s and the outward move at about 0.46 s, so at 0.4 s the
  // bubble is still moving out and must have covered over 0.1 of its 0.166.
  s.run(0.4);  // wait 7/61 D, then out over 7/61 D
  EXPECT_LT(left->worldPosition().x, home.x - 0.1f);
  // That makes 1.2 s in all, past the 1.11 s at which the left neighbour is back, so its position
  // has to match home again and not keep a remainder of the offset.
  s.run(0.8);  // past 34/61 D
  EXPECT_NEAR(left->worldPosition().x, home.x, 1e-5);
  EXPECT_NEAR(left->worldPosition().y, home.y, 1e-5);
}

TEST(ChargedShot, WaitsAfterItsSoundThenTakesEverythingAtOnce) {
  Scene s({"R G B Y R G B . . . .", " R G B Y . . . . . .", ". . . . . . . . . . ."});
  // Set by hand so that the test can see it stay true during the wait and turn false once the
  // blast is over.
  s.queue->equipped = true;
  auto* shot = chargedShot(s);
  shot->transform().setPosition(s.cellPosition(2, 2));
  s.openTurn(shot);
  s.logic->HandleMatches(shot, s.at(1, 2));
  const double t0 = s.now();
  EXPECT_TRUE(s.screen->nudges.empty()) << "a charged shot is not nudged";
  EXPECT_EQ(s.soundCount("ChargeShot"), 1);
  // Just short of the 1.5 s wait: nothing may have been credited yet, and the shot still counts as
  // equipped.
  s.run(1.4);
  EXPECT_TRUE(s.logic->credits.empty());
  EXPECT_TRUE(s.queue->equipped);
  ASSERT_TRUE(s.settle());
  std::vector<double> times;
  // The charged shot's pops are picked out by their score of 250. From (2, 2) they are (1, 0) to
  // (1, 3) and (0, 1) to (0, 3), plus the shot itself.
  for (const auto& k : s.logic->credits)
    if (k.score == 250) times.push_back(k.at);
  ASSERT_EQ(times.size(), 8u);  // seven of the cells within two steps hold a bubble, and the shot
  // Every pop is measured against the same moment, 1.515 s after the landing, so a blast that
  // spread over several steps would fail here.
  for (double t : times) EXPECT_NEAR(t, t0 + 1.5 + 0.015, kFrame + 1e-6);
  EXPECT_FALSE(s.queue->equipped) << "the charged shot no longer counts as equipped";
  EXPECT_EQ(s.turns(), 1);
  // However many bubbles it takes, the charged shot leaves the multiplier at 1 and books no
  // increase for the next turn.
  EXPECT_EQ(s.logic->scoreManager->currentMultiplier, 1);
  EXPECT_FALSE(s.logic->scoreManager->increaseMultiplierNextTurn);
}

// ---- booster kinds -----------------------------------------------------------------------

TEST(Boosters, RainbowTakesTheWholeGroupOfEveryColourNeighbour) {
  //   row 0: R R R B B I . .
  //   row 1:  G . . . . . .      the rainbow lands at (1, 2)
  Scene s({"R R R B B I . . . . .", " G . . . . . . . . ."});
  auto* rainbow = standAt(s, booster<IGBRainbowBubble>(s, IGBBubbleType::RainbowBubble), 1, 2);
  // Neighbours of (1, 2): (0,2) R, (0,3) B, (1,1) empty, (1,3) empty.
  const auto list = rainbow->Resolve(*s.level, rainbow, s.at(0, 2));
  // Membership is tested rather than order; just the rainbow's own place at the end is fixed. Both
  // groups reach beyond the two touching bubbles: red from (0, 2) back to (0, 0), blue from (0, 3)
  // on to (0, 4).
  const auto cells = cellsOf(list);
  EXPECT_EQ(list.back(), rainbow);
  for (Cell c : std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}})
    EXPECT_NE(std::find(cells.begin(), cells.end(), c), cells.end()) << c.column;
  EXPECT_EQ(std::find(cells.begin(), cells.end(), Cell{1, 0}), cells.end()) << "green is not a neighbour";

  // Neither bubble touching (1, 0) gives a colour to spread from, so the list holds the rainbow
  // alone and is not empty.
  Scene lone({"I C . . . . . . . . .", " . . . . . . . . . ."});
  auto* alone = standAt(lone, booster<IGBRainbowBubble>(lone, IGBBubbleType::RainbowBubble), 1, 0);
  EXPECT_EQ(alone->Resolve(*lone.level, alone, lone.at(0, 0)), (std::vector<Bubble*>{alone}));
}

TEST(Boosters, ColourBombTakesTheStruckKindAndThePreviewListsTheSameWithoutIt) {
  Scene s({"R R B * * I I C . . .", " r G . . . . . . . ."});
  // The red at (0, 1) is moved off screen, and so is absent from the expected cells although its
  // colour matches.
  offScreen(s.at(0, 1));
  auto* bomb = booster<IGBColorBombBubble>(s, IGBBubbleType::ColorBomb);
  struct Case {
    const char* name;
    Cell touched;
    std::vector<Cell> expected;
  };
  for (const auto& c : std::vector<Case>{{"colour, chameleon included", {0, 0}, {{0, 0}, {1, 0}}},
                                         {"special, the struck one excepted", {0, 3}, {{0, 4}}},
                                         {"blocker", {0, 5}, {{0, 5}, {0, 6}}},
                                         {"other", {0, 7}, {}}}) {
    // The bomb has no cell in this test: the struck bubble alone decides the targets. Passing the
    // bomb as the landed bubble adds it at the end of the list, while passing null, as the preview
    // does, yields the targets only.
    auto landed = bomb->Resolve(*s.level, bomb, s.at(c.touched.row, c.touched.column));
    ASSERT_FALSE(landed.empty()) << c.name;
    EXPECT_EQ(landed.back(), bomb) << c.name;
    landed.pop_back();
    EXPECT_EQ(cellsOf(landed), c.expected) << c.name;
    EXPECT_EQ(cellsOf(bomb->Resolve(*s.level, nullptr, s.at(c.touched.row, c.touched.column))), c.expected)
        << c.name << " (preview)";
  }
}

TEST(Boosters, HorizontalBombTakesItsRowThenItselfAgainAndPreviewsElevenOrTenCells) {
  Scene s({"R R . . . . . . . . .", " G . B . . . . . . ."});
  // The bomb stands in row 1 itself, so the sweep of the row meets it at (1, 1) and the usual
  // closing entry adds it again. Code that walks this list has to cope with the same bubble twice.
  auto* bomb = standAt(s, booster<IGBHorizontalBombBubble>(s, IGBBubbleType::HorizontalBomb), 1, 1);
  const auto list = bomb->Resolve(*s.level, bomb, s.at(1, 2));
  EXPECT_EQ(cellsOf(list), (std::vector<Cell>{{1, 0}, {1, 1}, {1, 2}, {1, 1}}));
  EXPECT_EQ(list.back(), bomb);
  // The preview's count depends on the row's parity alone: 11 cells for row 0 and 10 for row 1,
  // even on a board made 8 columns wide.
  for (int columns : {11, 8}) {
    Scene narrow({"R R R R R R R R"}, columns);
    EXPECT_EQ(IGBHorizontalBombBubble::getAOEEmptyTilesForPosition(*narrow.logic, 0, 3).size(), 11u) << columns;
    EXPECT_EQ(IGBHorizontalBombBubble::getAOEEmptyTilesForPosition(*narrow.logic, 1, 0).size(), 10u) << columns;
  }
}

TEST(Boosters, PosesFollowTheKind) {
  Scene s({". . . . . . . . . . ."});
  auto* beam = booster<IGBBeamBubble>(s, IGBBubbleType::Beam);
  // For the beam, a request for idle starts the spawn clip and queues one more behind it. After
  // 0.35 s the looping idle has to have taken over.
  beam->playAnimation(Pose::idle);
  ASSERT_NE(beam->animator.get(), nullptr);
  EXPECT_EQ(beam->animator->current(0), "spawn");
  EXPECT_EQ(beam->animator->queuedCount(0), 1u);
  s.run(0.35);
  EXPECT_EQ(beam->animator->current(0), "idle");
  EXPECT_TRUE(beam->animator->currentEntry(0)->loop);

  auto* rainbow = booster<IGBRainbowBubble>(s, IGBBubbleType::RainbowBubble);
  rainbow->playAnimation(Pose::idle);
  EXPECT_EQ(rainbow->animator->current(0), "idle");
  EXPECT_TRUE(rainbow->animator->currentEntry(0)->loop);
  rainbow->playAnimation(Pose::aiming);
  EXPECT_EQ(rainbow->animator->current(0), "aiming");
  // A request for takeoff leaves the rainbow in its aiming clip instead of stopping the animation.
  rainbow->playAnimation(Pose::takeoff);
  EXPECT_EQ(rainbow->animator->current(0), "aiming");
  rainbow->aiming.clear();  // a kind without an aiming pose
  rainbow->playAnimation(Pose::idle);
  rainbow->playAnimation(Pose::aiming);
  EXPECT_EQ(rainbow->animator->current(0), "idle");

  auto& bare = s.rt.createObject("bare").addComponent<IGBBubble>();
  bare.idle = "idle";
  bare.playAnimation(Pose::idle);  // no animation player: nothing happens
  EXPECT_EQ(bare.animator.get(), nullptr);
}

TEST(Boosters, HookAnglesStayNumbersFarFromTheMiddle) {
  struct Case {
    engine::Vec3 s, t;
    float throwDegrees, pullDegrees;
  };
  // In these cases the pull angle is minus the arcsine of the rope's sideways part over its
  // length, and the throw angle lies 30 degrees below it. From (0, 0) to (1, 1) that is 1 / 1.414,
  // so -45 and -75. A rope of no length would divide zero by zero, hence the case that expects 0
  // and -30.
  for (auto c : std::vector<Case>{{{0, -4, 0}, {0, 2, 0}, -30, 0},
                                  {{0, 0, 0}, {1, 1, 0}, -75, -45},
                                  {{2, 0, 0}, {3, 0, 0}, -120, -90},  // |T.x| > |T - S|: clamped
                                  {{1, 1, 0}, {1, 1, 0}, -30, 0},     // no length
                                  // straight up from a launcher off the middle: the rope's own x counts
                                  {{2, -4, 0}, {2, 2, 0}, -30, 0},
                                  {{-3, 0, 0}, {-2, 1, 0}, -75, -45}}) {
    const float a = IGBHook::throwAngleDegrees(c.s, c.t);
    const float b = IGBHook::pullAngleDegrees(c.s, c.t);
    EXPECT_FALSE(std::isnan(a));
    EXPECT_NEAR(a, c.throwDegrees, 1e-3);
    EXPECT_NEAR(b, c.pullDegrees, 1e-3);
  }
}

TEST(Boosters, MarkerRingsABubbleAndTurnsOrShowsAStillEmptyRing) {
  Scene s({"R . . . . . . . . . ."});
  auto& obj = s.rt.instantiate(BoosterTemplates::aoeMarker());
  auto* marker = obj.getComponent<AOEAnimatorBubble>();
  struct Case {
    Cell cell;
    bool ringed;
  };
  // One marker serves all the cases, so each setup has to replace the sprite and the turning left
  // by the one before. Cells above, below or right of the board count as empty.
  for (auto c :
       std::vector<Case>{{{0, 0}, true}, {{0, 1}, false}, {{-1, 0}, false}, {{0, 11}, false}, {{5, 0}, false}}) {
    marker->setupForPosition(*s.level, c.cell.row, c.cell.column);
    EXPECT_EQ(marker->shouldRotate, c.ringed) << c.cell.row << "," << c.cell.column;
    EXPECT_EQ(marker->spriteRing->sprite, c.ringed ? marker->refSpriteBubble : marker->refSpriteEmpty);
  }
  // The last case left the marker still, so it is put back on the bubble before its turning is
  // measured: 150 degrees in half a second, or 300 a second.
  marker->setupForPosition(*s.level, 0, 0);
  const float z0 = marker->transform().localEulerAngles.z;
  s.run(0.5);
  EXPECT_NEAR(marker->transform().localEulerAngles.z - z0, 150, 3);
}

// ---- how the resolution sets boosters off ------------------------------------------------------

TEST(Boosters, LandedBoostersGoOffWithTheirTiming) {
  struct Case {
    const char* name;
    IGBBubbleType type;
    double firstPop;  // after the landing
    bool sameMoment;  // all at once, or one every 0.05 s
  };
  // The colour bomb and the horizontal bomb wait 0.3 s before their first pop, the rainbow does
  // not wait. The colour bomb then takes all its targets in one go, while the other two work
  // through theirs at 0.05 s intervals.
  for (const auto& c : std::vector<Case>{{"colour bomb", IGBBubbleType::ColorBomb, 0.3, true},
                                         {"rainbow", IGBBubbleType::RainbowBubble, 0, false},
                                         {"horizontal bomb", IGBBubbleType::HorizontalBomb, 0.3, false}}) {
    //   row 0: R R R G G G R
    //   row 1:  R . R R . .         the booster lands at (1, 1) against (0, 1)
    Scene s({"R R R G G G R . . . .", " R . R R . . . . . .", ". . . . . . . . . . ."});
    auto* b = landBooster<IGBBubble>(s, c.type, {1, 1}, {0, 1});
    const double t0 = s.now();
    // The queue hears "shot" first and "used" last, so the booster is not reported as used until
    // its resolution is through.
    ASSERT_FALSE(s.queue->calls.empty()) << c.name;
    EXPECT_EQ(s.queue->calls.front(), "shot") << c.name;
    EXPECT_EQ(s.turns(), 0) << c.name << ": the turn waits for the targets";
    ASSERT_TRUE(s.settle()) << c.name;
    EXPECT_EQ(s.turns(), 1) << c.name;
    EXPECT_FALSE(s.log.contains("No explosions turn complete ")) << c.name;
    EXPECT_EQ(s.soundCount("BubblePopFail"), 0) << c.name;
    EXPECT_FALSE(b->gameObject().activeSelf()) << c.name << ": the booster is gone";
    EXPECT_EQ(s.queue->calls.back(), "used") << c.name;
    // The booster's own pops are told apart by their score of 500, which keeps bubbles that merely
    // drop out of the timing.
    std::vector<double> burst;
    for (const auto& k : s.logic->credits)
      if (k.score == 500) burst.push_back(k.at);
    ASSERT_GE(burst.size(), 3u) << c.name;
    EXPECT_NEAR(burst.front() - t0, c.firstPop + 0.015, kFrame + 1e-6) << c.name;
    if (c.sameMoment)
      EXPECT_NEAR(burst.back(), burst.front(), 1e-9) << c.name;
    else
      EXPECT_NEAR(burst[1] - burst[0], 0.05, kFrame + 1e-6) << c.name;
    EXPECT_EQ(s.logic->gameState->Score, s.logic->creditedScore()) << c.name;
    EXPECT_FALSE(s.logic->scoreManager->increaseMultiplierNextTurn) << c.name;
  }
}

// A special beside the landed colour bomb finishes long before the bomb's own
// wait is over: the turn stays open for the bomb and completes once, after it.
TEST(Boosters, ABoosterWaitingBesideASpecialHoldsItsTurnOpen) {
  //   row 0: R R R G G G R
  //   row 1:  . . . . . .        the colour bomb lands at (1, 1) against (0, 1), red;
  //   row 2: . T G . . . .       the tint bomb below it goes off at once
  Scene s({"R R R G G G R . . . .", " . . . . . . . . . .", ". T G . . . . . . . ."});
  landBooster<IGBColorBombBubble>(s, IGBBubbleType::ColorBomb, {1, 1}, {0, 1});
  const double t0 = s.now();
  // 0.25 s is long enough for the tint bomb and still short of the colour bomb's 0.3 s, so a turn
  // closed by the tint bomb alone would show up here.
  s.run(0.25);
  EXPECT_EQ(s.at(2, 1), nullptr) << "the tint bomb is done";
  EXPECT_EQ(s.turns(), 0) << "the colour bomb still waits";
  ASSERT_TRUE(s.settle());
  EXPECT_EQ(s.turns(), 1);
  EXPECT_GT(s.events->turns.front() - t0, 0.3) << "completed after the colour bomb's wait";
  // Columns 0 to 2 and 6 held red and are now empty; the greens in 3 to 5 stay.
  EXPECT_EQ(s.occupancy().substr(0, 7), "...XXX.") << "the colour bomb took the reds";
  EXPECT_FALSE(s.log.contains("Danger: Turn completed twice"));
}

TEST(Boosters, ABoosterAtTheTopLineStrikesTheRightMostBubbleOfRowZero) {
  Scene s({"G . R . B . . . . . .", " . . . . . . . . . ."});
  auto* bomb = booster<IGBColorBombBubble>(s, IGBBubbleType::ColorBomb);
  // Raised 0.3 above row 0, with no bubble touched. HandleTopRowMatches is given no struck bubble
  // either, so the target has to come from the row: column 4, the last one filled, though the
  // booster is at column 7.
  bomb->transform().setPosition(s.cellPosition(0, 7) + engine::Vec3{0, 0.3f, 0});
  s.openTurn(bomb);
  s.logic->HandleTopRowMatches(bomb);
  ASSERT_TRUE(s.settle());
  EXPECT_EQ(s.at(0, 4), nullptr) << "blue, the right-most, was struck";
  EXPECT_NE(s.at(0, 0), nullptr);
  EXPECT_NE(s.at(0, 2), nullptr);
  EXPECT_FALSE(s.logic->didBubbleCollideWithTop);
}

// Only the shot that reached the top line strikes row 0's right-most bubble:
// a plain shot to the top line leaves nothing behind for the next booster.
TEST(Boosters, AShotToTheTopLineLeavesTheNextBoosterItsOwnTarget) {
  // The green shot matches nothing and stays at (0, 5), which makes an ordinary finished turn.
  // Were its contact with the top line remembered, the colour bomb landing at (2, 0) would strike
  // the yellow at (0, 10) instead of the red it touches.
  Scene s({"B . . . . . . . . . Y", " R R . . . . . . . ."}, 11, 1);
  Bubble* plain = s.make("G");
  plain->transform().setPosition(s.cellPosition(0, 5) + engine::Vec3{0, 0.3f, 0});
  s.openTurn(plain);
  s.logic->HandleTopRowMatches(plain);
  ASSERT_TRUE(s.settle());
  ASSERT_EQ(s.at(0, 5), plain);
  landBooster<IGBColorBombBubble>(s, IGBBubbleType::ColorBomb, {2, 0}, {1, 0});
  ASSERT_TRUE(s.settle());
  EXPECT_EQ(s.at(1, 0), nullptr) << "the colour bomb took the red it struck";
  EXPECT_EQ(s.at(1, 1), nullptr);
  EXPECT_NE(s.at(0, 10), nullptr) << "not the yellow at the right end of row 0";
}

TEST(Boosters, HammerPopsWhatItLandsOnOnceAfterItsDelay) {
  Scene s({"R G B Y R G B . . . .", " R G . . . . . . . ."});
  auto* hammer = booster<IGBTapAndBlastBubble>(s, IGBBubbleType::TapAndBlast);
  s.openTurn(hammer);
  Bubble* a = s.at(0, 2);
  Bubble* b = s.at(0, 3);
  b->IsBeingDestroyed = true;  // taken by another wave already
  // Three targets go in and one pop comes out: `b` is already marked as being destroyed, and the
  // second `a` is a repeat. Popping either would credit the same bubble twice.
  hammer->Shoot({{0, -4, 0}, a->worldPosition()}, {a, b, a});
  const double t0 = s.now();
  ASSERT_TRUE(s.settle());
  ASSERT_EQ(s.logic->credits.size(), 1u) << "duplicates and bubbles already taken are not popped again";
  EXPECT_EQ(s.logic->credits[0].cell, (Cell{0, 2}));
  EXPECT_EQ(s.logic->credits[0].score, 500);
  EXPECT_NEAR(s.logic->credits[0].at - t0, 0.4 + 0.015, kFrame + 1e-6);
  EXPECT_EQ(s.turns(), 1);
  s.run(0.5);
  EXPECT_FALSE(hammer->gameObject().activeSelf()) << "back in its pool after its blast";
}

TEST(Boosters, BeamPopsItsLineAtOnceAndLeavesAfterItsShot) {
  Scene s({"R G B Y R G B . . . .", " R G . . . . . . . ."});
  auto* beam = booster<IGBBeamBubble>(s, IGBBubbleType::Beam);
  s.openTurn(beam);
  // The list names the beam itself and (1, 0) twice. Two credits remain, for (1, 0) and (0, 0),
  // both without the hammer's 0.4 s delay.
  beam->Shoot({}, {s.at(1, 0), beam, s.at(0, 0), s.at(1, 0)});
  const double t0 = s.now();
  EXPECT_EQ(s.soundCount("Beam"), 1);
  ASSERT_TRUE(s.settle());
  ASSERT_EQ(s.logic->credits.size(), 2u);
  for (const auto& k : s.logic->credits) EXPECT_NEAR(k.at - t0, 0.015, kFrame);
  s.run(0.5);  // its shot clip
  EXPECT_FALSE(beam->gameObject().activeSelf());
  EXPECT_EQ(s.turns(), 1);
}

TEST(Boosters, ABoosterFlightWhoseTargetsAreAllTakenStillEndsTheTurn) {
  Scene s({"R G . . . . . . . . .", " . . . . . . . . . ."});
  s.at(0, 0)->IsBeingDestroyed = true;
  // The turn is marked active by hand, as no shot is fired. With its single target already taken,
  // the wave has no pop that could close the turn, so it has to close it itself or play would wait
  // for ever.
  s.logic->currentTurnActive = true;
  s.logic->RingExplodeBubbles({s.at(0, 0)}, false, 0.05f);
  s.run(0.5);
  EXPECT_EQ(s.turns(), 1);
}

TEST(Boosters, AHookedBubbleLeavesItsCellAndItsIslandDrops) {
  //   (0,0) R holds (1,0) G, which holds (2,0) B.
  Scene s({"R Y . . . . . . . . .", " G . . . . . . . . .", "B . . . . . . . . . ."});
  Bubble* hooked = s.at(1, 0);
  Bubble* below = s.at(2, 0);
  s.logic->currentTurnActive = true;
  // The cell has to be empty as soon as this call returns, before any time has run. (2, 0) touches
  // nothing else in row 1, so it loses its hold and drops.
  s.logic->handleBubbleHooked(hooked);
  EXPECT_EQ(s.at(1, 0), nullptr);
  ASSERT_TRUE(s.settle());
  EXPECT_EQ(s.at(2, 0), nullptr);
  // Only the dropped bubble is credited; the hooked one earns nothing here.
  ASSERT_EQ(s.logic->credits.size(), 1u);
  EXPECT_EQ(s.logic->credits[0].cell, (Cell{2, 0}));
  EXPECT_TRUE(below->gameObject().activeSelf()) << "still falling";
  EXPECT_TRUE(hooked->gameObject().activeSelf()) << "the hook has it, not its pool";
  EXPECT_EQ(s.turns(), 1);
}
