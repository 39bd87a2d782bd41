#include "board/model/IGBBubble.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/board/shooting/ShootingFixture.h"

using namespace shootingtest;

namespace {
// Four full rows with a chimney over columns 4-6 (4-5 in odd rows) and a gap
// at the right end of row 3.
const std::vector<std::string> kBoard = {
    "R G B R . . . G B R G",
    " G B R G . . B R G B",
    "B R G B . . . R G B R",
    " R G B R . . G B . .",
};

std::optional<Cell> ghostCell(const Scene& s) {
  if (!s.shooter->predictionEmptyTile) return std::nullopt;
  return Cell{s.shooter->predictionEmptyTile->Row, s.shooter->predictionEmptyTile->Column};
}
}  // namespace

TEST(ShooterAim, TheGhostSitsWhereTheShotLands) {
  const float wallX =
      Scene::kLaunch.x + ScreenLayoutInfo::forBoard(Scene::kTile, Scene::kTile, 4, 11).TotalWidth / 2 + 0.05f;
  struct Case {
    float degrees;
    int legs;
    bool topRow;
  };
  const std::vector<Case> cases = {
      {90, 1, true},    // straight up the chimney to the top line
      {80, 1, false},   // straight at the board
      {100, 1, false},  //
      {60, 2, false},   // one bounce off the right wall
      {120, 2, false},  // one bounce off the left wall
      {45, 2, false},   //
      {135, 2, false},  //
      {31, 3, false},   // two bounces
      {149, 3, false},  //
  };
  for (const Case& c : cases) {
    Scene s(kBoard);
    s.aimAt(c.degrees);
    ASSERT_FALSE(s.shooter->lineHidden) << c.degrees;
    const std::vector<engine::Vec3> path = s.shooter->listLinePoints;
    EXPECT_EQ(static_cast<int>(path.size()) - 1, c.legs) << c.degrees << " degrees";
    EXPECT_EQ(s.shooter->isShootingTopRow, c.topRow) << c.degrees;
    // Every bounce point lies on a wall, and each leg mirrors the last one's x.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
      EXPECT_NEAR(std::fabs(path[i].x), wallX, 1e-3) << c.degrees << " bounce " << i;
      const float dx0 = path[i].x - path[i - 1].x, dx1 = path[i + 1].x - path[i].x;
      EXPECT_LT(dx0 * dx1, 0) << c.degrees << " leg " << i;
    }
    const auto ghost = ghostCell(s);
    ASSERT_TRUE(ghost) << c.degrees;
    EXPECT_TRUE(s.ghost->gameObject().activeSelf());
    const engine::Vec3 cellAt = s.cellPosition(ghost->row, ghost->column);
    EXPECT_NEAR(s.ghost->transform().position().x, cellAt.x, 0.02f) << c.degrees;

    Bubble* shot = s.queue->currentBubble.get();
    s.release(Scene::aimPoint(c.degrees));
    EXPECT_EQ(s.queue->LastShotBubble(), shot);
    ASSERT_TRUE(s.runUntil([&] { return !s.logic->landed.empty(); }, 3)) << c.degrees;
    EXPECT_EQ(s.logic->landed.front(), *ghost) << c.degrees << " degrees";
    EXPECT_FALSE(s.ghost->gameObject().activeSelf());
  }
}

TEST(ShooterAim, OnlyStrictlyInsideTheCone) {
  Scene s(kBoard);
  struct Case {
    float degrees;
    bool shown;
  };
  for (const Case c : std::vector<Case>{{30, false}, {31, true}, {150, false}, {149, true}, {20, false}, {90, true}}) {
    s.aimAt(c.degrees);
    EXPECT_EQ(!s.shooter->lineHidden, c.shown) << c.degrees << " degrees";
    EXPECT_EQ(s.line->enabled(), c.shown) << c.degrees;
    s.release(Scene::aimPoint(c.degrees));
    s.settle();
  }
}

TEST(ShooterInput, APressBelowTheLauncherNeverAims) {
  Scene s(kBoard);
  s.press({0, Scene::kLaunch.y - 1});
  s.drag(Scene::aimPoint(80));
  EXPECT_TRUE(s.shooter->lineHidden);
  EXPECT_FALSE(s.shooter->isUserPressing);
  s.release(Scene::aimPoint(80));
  s.run(1);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 10);
  EXPECT_FALSE(s.logic->currentTurnActive);
}

TEST(ShooterInput, SlidingBelowHidesTheLineAndEndsThePress) {
  Scene s(kBoard);
  s.aimAt(80);
  ASSERT_FALSE(s.shooter->lineHidden);
  s.drag({0.5f, Scene::kLaunch.y - 1});
  EXPECT_TRUE(s.shooter->lineHidden);
  // Coming back above does not resume the press, and the release shoots nothing.
  s.drag(Scene::aimPoint(70));
  EXPECT_TRUE(s.shooter->lineHidden);
  s.release(Scene::aimPoint(70));
  s.run(1);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 10);
}

TEST(ShooterInput, OffAfterAShotAndBackAtTheTurnsEnd) {
  Scene s(kBoard);
  s.shootAt(80);
  EXPECT_FALSE(s.shooter->isInputEnabled);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 9);
  // Aiming is ignored while the shot resolves.
  s.aimAt(60);
  EXPECT_TRUE(s.shooter->lineHidden);
  s.release(Scene::aimPoint(60));
  ASSERT_TRUE(s.settle());
  EXPECT_TRUE(s.shooter->isInputEnabled);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 9);
  s.shootAt(60);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 8);
}

TEST(ShooterInput, NothingWhileTheScreenForbidsShooting) {
  Scene s(kBoard);
  s.screen->canShoot = false;
  s.aimAt(80);
  EXPECT_TRUE(s.shooter->lineHidden);
  s.release(Scene::aimPoint(80));
  s.run(0.5);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 10);
}

TEST(ShooterInput, SmallMovesRetraceOnlyOnTimerLevels) {
  for (bool timer : {false, true}) {
    SceneOptions o;
    if (timer) o.kind = LevelObjectiveType::Timer;
    Scene s(kBoard, o);
    s.aimAt(80);
    const engine::Vec3 before = s.shooter->listLinePoints.back();
    // Two pixels to the side: a different direction, under the jitter threshold.
    const engine::Vec2 p = s.screenOf(Scene::aimPoint(80)) + engine::Vec2{2, 0};
    s.input().beginFrame();
    s.input().pointerMove(p);
    s.t.driver.step();
    const bool retraced = !(s.shooter->listLinePoints.back() == before);
    EXPECT_EQ(retraced, timer) << (timer ? "timer level" : "ordinary level");
  }
}

TEST(ShooterAim, AFirstHitOnAnotherLayerKeepsTheDirection) {
  Scene s(kBoard);
  // The bubble on the launcher would be the first hit; without its collider the
  // first hit is whatever lies ahead.
  s.queue->currentBubble->SetColliderEnabled(false);
  auto& post = s.rt.createObject("Post");
  post.transform().localPosition = {-0.684f, -2.72f, 0};           // on the way at 110 degrees
  post.addComponent<engine::BoxCollider2D>().size = {0.4f, 0.4f};  // layer "Default"
  s.aimAt(70);
  const engine::Vec2 dir70 = s.shooter->shootDir;
  EXPECT_NEAR(dir70.x, std::cos(70 * 3.14159265f / 180), 1e-3);
  // 110 degrees passes through the post: the direction and hit point stay those of 70.
  s.drag(Scene::aimPoint(110));
  EXPECT_EQ(s.shooter->shootDir, dir70);
  EXPECT_GT(s.shooter->listLinePoints.back().x, 0);
}

TEST(ShooterAim, AStraightShotToTheTopBoundaryFires) {
  // The top boundary is on its own layer; a first hit on it still counts.
  Scene s(kBoard);
  s.queue->currentBubble->SetColliderEnabled(false);
  s.shootAt(90);
  EXPECT_EQ(s.queue->NumBubblesLeft(), 9);
  ASSERT_TRUE(s.runUntil([&] { return !s.logic->landed.empty(); }, 3));
  EXPECT_EQ(s.logic->landed.front(), (Cell{0, 5}));
}

TEST(ShooterAim, NowhereToGoFallsBackToTheLastPrediction) {
  // (2, 0) has no free neighbour: a shot that strikes it (at 111 degrees)
  // keeps the prediction made before, at the right end of row 3.
  Scene s(kBoard);
  s.aimAt(139);
  ASSERT_EQ(ghostCell(s), (Cell{3, 9}));
  s.drag(Scene::aimPoint(111));
  ASSERT_EQ(s.shooter->collidedBubbles.size(), 1u);
  EXPECT_EQ(s.shooter->collidedBubbles[0], s.at(2, 10));  // the bubble of the last valid prediction
  EXPECT_EQ(ghostCell(s), (Cell{3, 9}));
  EXPECT_NEAR(s.shooter->listLinePoints.back().x, s.cellPosition(3, 9).x, 0.05f);
  s.release(Scene::aimPoint(111));
  ASSERT_TRUE(s.runUntil([&] { return !s.logic->landed.empty(); }, 3));
  EXPECT_EQ(s.logic->landed.front(), (Cell{3, 9}));
}

// The last prediction may be from an earlier turn: once a shot has settled in
// its cell it is no fallback, and with nowhere to go a release fires nothing.
TEST(ShooterAim, AFallbackWhoseCellFilledSinceShowsNoGhostAndFiresNothing) {
  Scene s(kBoard);
  s.aimAt(139);
  ASSERT_EQ(ghostCell(s), (Cell{3, 9}));
  s.put(3, 9, "R");
  s.drag(Scene::aimPoint(111));
  EXPECT_TRUE(s.log.contains("Nowhere to go"));
  EXPECT_FALSE(s.ghost->gameObject().activeSelf());
  Bubble* current = s.queue->currentBubble.get();
  s.release(Scene::aimPoint(111));
  s.run(1);
  EXPECT_TRUE(s.logic->landed.empty()) << "no shot";
  EXPECT_EQ(s.queue->currentBubble.get(), current) << "the bubble stays on the launcher";
}

TEST(ShooterAim, NowhereToGoWithoutAPredictionIsLogged) {
  Scene s(kBoard);
  s.aimAt(111);
  EXPECT_TRUE(s.log.contains("Nowhere to go"));
  EXPECT_FALSE(ghostCell(s));
  EXPECT_EQ(s.shooter->markerCount(), 0);
}

TEST(ShooterGhost, TintFollowsTheBubbleAboutToFly) {
  Scene s(kBoard);
  auto* current = dynamic_cast<ColorBubble*>(s.queue->currentBubble.get());
  ASSERT_TRUE(current);
  current->Type = ColorBubbleType::Purple;
  s.aimAt(80);
  EXPECT_EQ(s.ghost->sprite->color, engine::Color(0, 0, 0, 1));
  s.release(Scene::aimPoint(80));
  s.settle();
  // While a swap runs the ghost shows the bubble coming to the launcher.
  auto* secondary = dynamic_cast<ColorBubble*>(s.queue->secondaryBubble.get());
  ASSERT_TRUE(secondary);
  secondary->Type = ColorBubbleType::Yellow;
  s.queue->SwapBubbles();
  s.aimAt(80);
  EXPECT_EQ(s.ghost->sprite->color, engine::Color(1, 0.922f, 0.016f, 1));
}

TEST(ShooterChef, ReactionsFollowTheTurn) {
  Scene s(kBoard);
  engine::SkeletonAnimation& skel = *s.chef->animator;
  EXPECT_EQ(skel.current(0), "idle");
  s.aimAt(80);
  EXPECT_EQ(skel.current(0), "transitionIdleToAiming");
  s.run(0.3);
  EXPECT_EQ(skel.current(0), "aiming");
  s.release(Scene::aimPoint(80));
  EXPECT_EQ(skel.current(0), "shooting");
  s.chef->PlayIdleAnimation();  // ignored while shooting plays
  EXPECT_EQ(skel.current(0), "shooting");
  s.chef->setGoodShotReaction();
  s.chef->PlayShotReactionAnimation();
  EXPECT_EQ(skel.current(0), "goodShot");
  EXPECT_EQ(s.chef->reactionAnimation, "badShot");  // reset after every reaction
  s.chef->PlayGameOverReactionAnimation(false);
  EXPECT_TRUE(skel.isPlaying(0, "lose"));
  s.chef->PlayShotReactionAnimation();  // not over a loss
  EXPECT_EQ(skel.current(0), "lose");
  s.run(3);
  EXPECT_TRUE(skel.isPlaying(0, "lose"));  // it loops
  s.chef->PlayGameOverReactionAnimation(true);
  s.run(3);
  EXPECT_EQ(skel.current(0), "win");
  EXPECT_FALSE(skel.isPlaying(0, "win"));  // once
}

TEST(ShooterLine, HidingFadesTheTopBarBack) {
  Scene s(kBoard);
  auto& canvas = s.rt.createObject("TopBar");
  auto& bar = canvas.addComponent<engine::ui::CanvasGroup>();
  s.shooter->HUDtopBar = &bar;
  s.aimAt(80);
  s.run(0.5);
  EXPECT_NEAR(bar.alpha, 0.2f, 1e-3);
  s.shooter->Interupt();
  s.run(0.5);
  EXPECT_NEAR(bar.alpha, 1.f, 1e-3);
  EXPECT_TRUE(s.shooter->lineHidden);
  EXPECT_FALSE(s.shooter->isUserPressing);
}
