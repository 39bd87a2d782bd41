// Aiming with an armed booster: the previews mark what the landing then takes.
#include <algorithm>
#include <set>

#include "board/boosters/ChargedShotBubble.h"
#include "board/model/PoolReturn.h"
#include "engine/physics/Physics2D.h"
#include "tests/board/shooting/ShootingFixture.h"

using namespace shootingtest;

namespace {
// Row 2 has a gap at column 4 that shots from the launcher reach; nothing
// hangs below row 2, so what a blast takes there leaves no island behind.
const std::vector<std::string> kBoard = {
    "R G B R G B R G B R G",
    " G B R G B R G B R G",
    "B B B R . R G G G Y Y",
};

std::set<std::pair<int, int>> asSet(const std::vector<Cell>& cells) {
  std::set<std::pair<int, int>> out;
  for (const Cell& c : cells) out.insert({c.row, c.column});
  return out;
}

/// Marked cells that hold a bubble now.
std::vector<Cell> markedBubbles(const Scene& s) {
  std::vector<Cell> out;
  for (const Cell& c : s.markedCells())
    if (s.at(c.row, c.column)) out.push_back(c);
  return out;
}

/// Turns the aim a little, enough to be traced again, while the ghost stays on
/// its cell; false when no such turn exists.
bool nudgeWithinTheCell(Scene& s) {
  const Cell cell{s.shooter->predictionEmptyTile->Row, s.shooter->predictionEmptyTile->Column};
  const engine::Vec3 end = s.shooter->listLinePoints.back();
  for (float delta : {0.6f, -0.6f, 0.9f, -0.9f}) {
    s.drag(Scene::aimPoint(s.aimDegrees + delta));
    const auto& p = s.shooter->predictionEmptyTile;
    if (p && p->Row == cell.row && p->Column == cell.column && !(s.shooter->listLinePoints.back() == end)) return true;
    s.drag(Scene::aimPoint(s.aimDegrees));
  }
  return false;
}

void fire(Scene& s) {
  s.release(Scene::aimPoint(s.aimDegrees));
  ASSERT_TRUE(s.settle(10));
}

/// What stands on the launcher: an armed booster, or the charged shot.
struct Armed {
  const char* name;
  std::optional<IGBBubbleType> booster;  // none: the charged shot
};

void arm(Scene& s, const Armed& a) {
  if (a.booster) {
    s.arm(*a.booster);
    return;
  }
  s.queue->equipChargedShot();
  s.run(1.5);  // the rise, the ring's show, the move to the launcher
  ASSERT_TRUE(dynamic_cast<ChargedShotBubble*>(s.queue->currentBubble.get())) << a.name;
}
}  // namespace

TEST(BoosterAimPreview, MarksWhatTheLandingTakes) {
  for (const Armed& c : std::vector<Armed>{{"horizontal bomb", IGBBubbleType::HorizontalBomb},
                                           {"rainbow", IGBBubbleType::RainbowBubble},
                                           {"colour bomb", IGBBubbleType::ColorBomb},
                                           {"charged shot", std::nullopt}}) {
    // Into the gap, and under either end of the board (row 3 holds no bubble of its own).
    for (const Cell target : {Cell{2, 4}, Cell{3, 0}, Cell{3, 9}}) {
      Scene s(kBoard);
      arm(s, c);
      ASSERT_TRUE(s.aimAtCell(target)) << c.name << " " << testing::PrintToString(target);
      const std::vector<Cell> marked = markedBubbles(s);
      EXPECT_TRUE(target.row != 2 || !marked.empty()) << c.name;
      fire(s);
      EXPECT_EQ(asSet(marked), asSet(s.logic->burst)) << c.name << " " << testing::PrintToString(target);
      EXPECT_EQ(s.shooter->markerCount(), 0) << c.name;  // hidden with the line
    }
  }
}

TEST(BoosterAimPreview, AtTheTopLineMarksWhatTheLandingTakes) {
  // A chimney up the middle: a straight shot reaches the top line at (0, 5).
  const std::vector<std::string> chimney = {
      "R G B R . . . G B R G",
      " G B R G . . B R G B",
      "B R G B . . . R G B R",
  };
  struct Case {
    Armed armed;
    bool marks;  // false: no preview and no ghost
  };
  for (const auto& [c, marks] : std::vector<Case>{{{"horizontal bomb", IGBBubbleType::HorizontalBomb}, true},
                                                  {{"charged shot", std::nullopt}, true},
                                                  {{"rainbow", IGBBubbleType::RainbowBubble}, false},
                                                  {{"colour bomb", IGBBubbleType::ColorBomb}, false}}) {
    Scene s(chimney);
    arm(s, c);
    s.aimAt(90);
    ASSERT_TRUE(s.shooter->isShootingTopRow) << c.name;
    ASSERT_TRUE(s.shooter->predictionEmptyTile) << c.name;
    EXPECT_EQ(s.shooter->predictionEmptyTile->Row, 0) << c.name;
    EXPECT_EQ(s.shooter->predictionEmptyTile->Column, 5) << c.name;
    EXPECT_EQ(s.ghost->gameObject().activeSelf(), marks) << c.name;
    const std::vector<Cell> marked = markedBubbles(s);
    if (!marks) {
      EXPECT_EQ(s.shooter->markerCount(), 0) << c.name;
      continue;
    }
    EXPECT_FALSE(marked.empty()) << c.name;
    s.aimDegrees = 90;
    fire(s);
    EXPECT_EQ(asSet(marked), asSet(s.logic->burst)) << c.name;
  }
}

TEST(BoosterAimPreview, TheHorizontalBombMarksItsWholeRow) {
  Scene s(kBoard);
  s.arm(IGBBubbleType::HorizontalBomb);
  ASSERT_TRUE(s.aimAtCell({2, 4}));
  std::vector<Cell> row;
  for (int c = 0; c < 11; ++c) row.push_back({2, c});
  EXPECT_EQ(s.markedCells(), row);  // empty cells of the row too
}

TEST(BoosterAimPreview, NoRedrawWithinACellARedrawInAnother) {
  for (IGBBubbleType booster : {IGBBubbleType::HorizontalBomb, IGBBubbleType::RainbowBubble}) {
    Scene s(kBoard);
    s.arm(booster);
    ASSERT_TRUE(s.aimAtCell({2, 4}));
    // Tag the markers: a redraw would put them back in place.
    s.shooter->gridAOEAnimator.forEach([](int, int, AOEAnimatorBubble* m) {
      m->transform().setPosition(m->transform().position() + engine::Vec3{0, 9, 0});
    });
    auto tagged = [&] {
      bool all = s.shooter->markerCount() > 0;
      s.shooter->gridAOEAnimator.forEach(
          [&](int, int, AOEAnimatorBubble* m) { all = all && m->transform().position().y > 8; });
      return all;
    };
    // A small turn that stays on the same cell.
    ASSERT_TRUE(nudgeWithinTheCell(s)) << EnumName(booster);
    EXPECT_TRUE(tagged()) << EnumName(booster);
    // Across to another cell: drawn afresh.
    ASSERT_TRUE(s.aimAtCell({3, 0}, 100, 140));
    EXPECT_FALSE(tagged()) << EnumName(booster);
  }
}

TEST(BoosterAimPreview, ShownAgainOnTheSameTargetTheMarkersComeBack) {
  for (IGBBubbleType booster : {IGBBubbleType::HorizontalBomb, IGBBubbleType::RainbowBubble, IGBBubbleType::ColorBomb,
                                IGBBubbleType::Hook, IGBBubbleType::Beam}) {
    Scene s(kBoard);
    s.arm(booster);
    s.aimAt(95);
    const std::vector<Cell> first = s.markedCells();
    ASSERT_FALSE(first.empty()) << EnumName(booster);
    s.drag(Scene::aimPoint(20));  // out of the cone: the line and the markers go
    EXPECT_EQ(s.shooter->markerCount(), 0) << EnumName(booster);
    s.drag(Scene::aimPoint(95));
    EXPECT_EQ(s.markedCells(), first) << EnumName(booster);
  }
}

TEST(BoosterAimPreview, TheChargedShotRedrawsOnEveryTrace) {
  Scene s(kBoard);
  s.queue->equipChargedShot();
  s.run(1.5);  // the rise, the ring's show, the move to the launcher
  ASSERT_TRUE(s.aimAtCell({2, 4}));
  s.shooter->gridAOEAnimator.forEach([](int, int, AOEAnimatorBubble* m) {
    m->transform().setPosition(m->transform().position() + engine::Vec3{0, 9, 0});
  });
  ASSERT_TRUE(nudgeWithinTheCell(s));
  bool anyTagged = false;
  s.shooter->gridAOEAnimator.forEach(
      [&](int, int, AOEAnimatorBubble* m) { anyTagged |= m->transform().position().y > 8; });
  EXPECT_FALSE(anyTagged);
  EXPECT_EQ(s.markedCells().size(), area_cells::chargedShotArea(2, 4).size());
}

TEST(BoosterAimPreview, EveryMarkerTakenFromThePoolSitsInItsSlot) {
  for (const Armed& c : std::vector<Armed>{{"horizontal bomb", IGBBubbleType::HorizontalBomb},
                                           {"rainbow", IGBBubbleType::RainbowBubble},
                                           {"colour bomb", IGBBubbleType::ColorBomb},
                                           {"beam", IGBBubbleType::Beam},
                                           {"hook", IGBBubbleType::Hook},
                                           {"charged shot", std::nullopt}}) {
    Scene s(kBoard);
    arm(s, c);
    auto outOfPool = [&] { return s.markers->created() - static_cast<int>(s.markers->available()); };
    // One press swept across the board and back, out of the cone and in again.
    s.aimAt(35);
    for (float d : {45.f, 60.f, 75.f, 88.f, 92.f, 105.f, 120.f, 140.f, 160.f, 120.f, 92.f, 88.f, 60.f, 20.f, 75.f}) {
      s.drag(Scene::aimPoint(d));
      EXPECT_EQ(outOfPool(), s.shooter->markerCount()) << c.name << " at " << d;
    }
    s.release(Scene::aimPoint(-90));  // let go below the launcher: no shot
    s.shooter->Interupt();
    EXPECT_EQ(outOfPool(), 0) << c.name;
  }
}

TEST(BoosterAimColourBomb, KeyedOnTheStruckBubble) {
  Scene s(kBoard);
  s.arm(IGBBubbleType::ColorBomb);
  ASSERT_TRUE(s.aimAtCell({2, 4}));
  ASSERT_FALSE(s.shooter->collidedBubbles.empty());
  const Bubble* struck = s.shooter->collidedBubbles[0];
  const auto* colour = dynamic_cast<const ColorBubble*>(struck);
  ASSERT_TRUE(colour);
  // Every present bubble of the struck colour is marked, and only those.
  for (const Cell& c : s.markedCells()) {
    const auto* b = dynamic_cast<const ColorBubble*>(s.at(c.row, c.column));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Type, colour->Type);
  }
}

TEST(BoosterAimBeam, OneBubblePerRowWithItsNeighbours) {
  Scene s(kBoard);
  s.arm(IGBBubbleType::Beam);
  s.aimAt(92);
  std::map<int, int> perRow;
  for (const Bubble* b : s.shooter->collidedBubbles) ++perRow[b->Row];
  for (const auto& [row, n] : perRow) EXPECT_LE(n, 3) << "row " << row;  // the kept one and its two neighbours
  // Every marked bubble is one the beam takes.
  std::vector<Cell> collided;
  for (const Bubble* b : s.shooter->collidedBubbles) collided.push_back({b->Row, b->Column});
  EXPECT_EQ(asSet(s.markedCells()), asSet(collided));
  // A bubble that leaves the beam gives its marker back; coming back it gets a fresh one.
  s.drag(Scene::aimPoint(70));
  std::vector<Cell> now;
  for (const Bubble* b : s.shooter->collidedBubbles) now.push_back({b->Row, b->Column});
  EXPECT_EQ(asSet(s.markedCells()), asSet(now));
  s.drag(Scene::aimPoint(92));
  EXPECT_EQ(asSet(s.markedCells()), asSet(collided));
  // The beam pops exactly its bubbles.
  s.aimDegrees = 92;
  fire(s);
  EXPECT_EQ(asSet(s.logic->burst), asSet(collided));
}

TEST(BoosterAimBeam, TwoBubblesOfARowKeepOne) {
  // At a slant the beam crosses two bubbles of a row; it keeps one and adds
  // only that one's neighbours.
  bool sawTwo = false;
  for (float degrees : {60.f, 66.f, 72.f, 108.f, 114.f, 120.f}) {
    Scene s(kBoard);
    s.arm(IGBBubbleType::Beam);
    s.aimAt(degrees);
    engine::QueryOptions q;
    q.maxDistance = 10;
    std::map<int, std::set<int>> crossed;  // row → columns the cast touched
    for (const engine::RaycastHit2D& hit :
         s.rt.service<engine::Physics2D>().circleCastAll(s.shooter->launchPoint().xy(), 0.1f, s.shooter->shootDir, q))
      if (const Bubble* b = hit.getComponent<Bubble>(); b && b->inItsCell()) crossed[b->Row].insert(b->Column);
    std::map<int, std::vector<int>> taken;
    for (const Bubble* b : s.shooter->collidedBubbles) taken[b->Row].push_back(b->Column);
    for (const auto& [row, columns] : crossed) {
      sawTwo |= columns.size() >= 2;
      ASSERT_TRUE(taken.count(row)) << degrees << " row " << row;
      // The kept bubble comes last, after its neighbours.
      const int kept = taken[row].back();
      EXPECT_TRUE(columns.count(kept)) << degrees << " row " << row;
      std::set<int> expected{kept};
      for (int n : {kept - 1, kept + 1})
        if (s.at(row, n)) expected.insert(n);
      EXPECT_EQ(std::set<int>(taken[row].begin(), taken[row].end()), expected) << degrees << " row " << row;
      EXPECT_EQ(taken[row].size(), expected.size()) << degrees << " row " << row;  // no bubble twice
    }
  }
  EXPECT_TRUE(sawTwo) << "no angle crossed two bubbles of a row";
}

TEST(BoosterAimHook, TheMarkerFollowsTheTarget) {
  Scene s(kBoard);
  s.arm(IGBBubbleType::Hook);
  s.aimAt(80);
  Bubble* first = s.shooter->predictedHookBubble.get();
  ASSERT_TRUE(first);
  EXPECT_EQ(s.markedCells(), (std::vector<Cell>{{first->Row, first->Column}}));
  s.drag(Scene::aimPoint(110));
  Bubble* second = s.shooter->predictedHookBubble.get();
  ASSERT_TRUE(second);
  ASSERT_NE(first, second);
  EXPECT_EQ(s.markedCells(), (std::vector<Cell>{{second->Row, second->Column}}));
}

TEST(BoosterAimHook, TheTopBoundaryLeavesNoTarget) {
  Scene s({"R G B R . . . G B R G", " G B R G . . B R G B"});
  s.arm(IGBBubbleType::Hook);
  s.aimAt(80);
  ASSERT_TRUE(s.shooter->predictedHookBubble);
  ASSERT_EQ(s.shooter->markerCount(), 1);
  s.drag(Scene::aimPoint(90));  // up the chimney to the top line
  EXPECT_TRUE(s.shooter->isShootingTopRow);
  EXPECT_FALSE(s.shooter->predictedHookBubble);
  EXPECT_EQ(s.shooter->markerCount(), 0);
  s.release(Scene::aimPoint(90));
  s.run(0.5);
  EXPECT_TRUE(s.queue->IsIGBActive);  // nothing to pull: the hook stays on the launcher
  EXPECT_FALSE(s.logic->currentTurnActive);
}

TEST(BoosterAimRelease, RefusedWithoutATarget) {
  // A rainbow or colour bomb aimed at the top line strikes no bubble.
  for (IGBBubbleType booster : {IGBBubbleType::RainbowBubble, IGBBubbleType::ColorBomb}) {
    Scene s({". . . . . . . . . . .", " . . . . . . . . . .", "B B B . . . . . . . ."});
    s.arm(booster);
    s.aimAt(80);
    ASSERT_TRUE(s.shooter->isShootingTopRow) << EnumName(booster);
    s.release(Scene::aimPoint(80));
    s.run(0.5);
    EXPECT_TRUE(s.queue->IsIGBActive) << EnumName(booster);
    EXPECT_FALSE(s.logic->currentTurnActive) << EnumName(booster);
  }
}

TEST(BoosterAimTapAndBlast, EmptySpaceKeepsTheLastBubble) {
  Scene s(kBoard);
  s.arm(IGBBubbleType::TapAndBlast);
  Bubble* target = s.at(2, 5);
  s.press({0, Scene::kLaunch.y + 1});
  s.drag(target->worldPosition().xy());
  EXPECT_EQ(s.shooter->tappedBubble.get(), target);
  EXPECT_FALSE(s.line->enabled());  // no line, no ghost
  EXPECT_FALSE(s.ghost->gameObject().activeSelf());
  s.drag({-1.5f, -1.f});  // empty space
  EXPECT_EQ(s.shooter->tappedBubble.get(), target);
  s.release({-1.5f, -1.f});
  s.run(1);
  EXPECT_FALSE(target->gameObject().activeSelf());  // hammered
  EXPECT_FALSE(s.shooter->tappedBubble);
}

TEST(BoosterAimTapAndBlast, ACancelledTargetIsNeverFiredAt) {
  Scene s(kBoard);
  s.arm(IGBBubbleType::TapAndBlast);
  Bubble* target = s.at(2, 5);
  s.press({0, Scene::kLaunch.y + 1});
  s.drag(target->worldPosition().xy());
  ASSERT_EQ(s.shooter->tappedBubble.get(), target);
  s.shooter->Interupt();
  EventManager::RaiseEvent(EIGBStatusEvent(EnumIGBEventType::cancelled, IGBBubbleType::TapAndBlast));
  EXPECT_FALSE(s.shooter->tappedBubble);
  s.release({-1.5f, -1.f});
  s.run(0.5);
  EXPECT_TRUE(target->gameObject().activeSelf());
  // The same booster again; the old target leaves the board before a release
  // from empty space: nothing is fired.
  s.arm(IGBBubbleType::TapAndBlast);
  s.press({0, Scene::kLaunch.y + 1});
  s.drag(target->worldPosition().xy() + engine::Vec2{0.05f, 0});
  ASSERT_EQ(s.shooter->tappedBubble.get(), target);
  s.drag({-1.5f, -1.f});
  returnToPool(&target->gameObject());
  s.release({-1.5f, -1.f});
  s.run(0.5);
  EXPECT_TRUE(s.queue->IsIGBActive);  // the hammer stays on the launcher
  EXPECT_FALSE(s.logic->currentTurnActive);
}

TEST(BoosterAimTapAndBlast, ATargetDoesNotOutliveABoosterChange) {
  Scene s(kBoard);
  s.arm(IGBBubbleType::TapAndBlast);
  Bubble* target = s.at(2, 5);
  s.press({0, Scene::kLaunch.y + 1});
  s.drag(target->worldPosition().xy());
  ASSERT_EQ(s.shooter->tappedBubble.get(), target);
  s.shooter->Interupt();
  // Another booster is picked, then the hammer again; the finger comes down on empty space.
  s.arm(IGBBubbleType::HorizontalBomb);
  EXPECT_FALSE(s.shooter->tappedBubble);
  s.arm(IGBBubbleType::TapAndBlast);
  s.press({0, Scene::kLaunch.y + 1});
  s.drag({-1.5f, -1.f});
  s.release({-1.5f, -1.f});
  s.run(0.5);
  EXPECT_TRUE(target->gameObject().activeSelf());
  EXPECT_TRUE(s.queue->IsIGBActive);
  EXPECT_FALSE(s.logic->currentTurnActive);
}

TEST(BoosterAimWideBoard, TwelveColumnsNeverIndexPastARow) {
  // The loader refuses such a level; built by hand, the previews still keep to 11/10 cells.
  SceneOptions o;
  o.columns = 12;
  Scene s({"R G B R G B R G B R G B", " G B R G B R G B R G B", "B B B R R R G G G Y Y ."}, o);
  s.queue->equipChargedShot();
  s.run(1.5);  // the rise, the ring's show, the move to the launcher
  for (float d = 40; d <= 140; d += 2) {
    s.aimAt(d);
    for (const Cell& c : s.markedCells()) EXPECT_LT(c.column, c.row % 2 ? 10 : 11);
  }
  s.shooter->Interupt();
  s.arm(IGBBubbleType::HorizontalBomb);
  for (float d = 40; d <= 140; d += 2) {
    s.aimAt(d);
    for (const Cell& c : s.markedCells()) EXPECT_LT(c.column, c.row % 2 ? 10 : 11);
  }
}
