// Headless pictures of the game screen mid-play: aiming with the ghost on
// its cell, a pop under way, and an in-game booster on the launcher.
#include "board/logic/GameLogic.h"
#include "engine/testing/Screenshot.h"
#include "foundation/data/PPLevelData.h"
#include "tests/board/screen/GameSceneFixture.h"

namespace game_scene_test {
namespace {

using GameScreenScreenshot = GameSceneTest;

TEST_F(GameScreenScreenshot, AimingPoppingAndABoosterOnTheLauncher) {
  PPLevelData::setLevelAttemptStatus(3);
  GameScreen& s = open(shippedAs(3, 3));
  ASSERT_TRUE(untilPlay());
  step(70);  // the display has faded in
  aimAt(70);
  ASSERT_FALSE(s.Shooter->lineHidden);
  ASSERT_TRUE(s.Shooter->predictionEmptyTile);
  auto aiming = engine::testing::takeScreenshot(rt(), "game_screen_aiming");
  EXPECT_TRUE(aiming.ok());
  EXPECT_TRUE(engine::testing::looksDrawn(aiming.image));

  release();
  ASSERT_TRUE(runUntil([&] { return logic().countCluster() > 0 || !logic().currentTurnActive; }, 3));
  step(12);
  auto popping = engine::testing::takeScreenshot(rt(), "game_screen_shot");
  EXPECT_TRUE(popping.ok());
  EXPECT_TRUE(engine::testing::looksDrawn(popping.image));

  ASSERT_TRUE(untilPlay(15));
  s.ApplyBooster(IGBBubbleType::ColorBomb);
  step(40);
  aimAt(100);
  auto booster = engine::testing::takeScreenshot(rt(), "game_screen_booster");
  EXPECT_TRUE(booster.ok());
  EXPECT_TRUE(engine::testing::looksDrawn(booster.image));
}

}  // namespace
}  // namespace game_scene_test
