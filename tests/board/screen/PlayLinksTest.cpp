/*
 * Exercises the links that screen code goes through for levels, coins, lives and tutorials, then
 * two components that turn objects at a steady rate. The first two tests cover the defaults, a
 * link set in front of one, and the return to the default on null. The last one measures rotation
 * between two moments of simulated time. Each test creates its TestRuntime before it touches
 * links, stored coins or scene objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/model/LevelInfo.h"
#include "board/screen/PlayLinks.h"
#include "board/screen/RoateAround.h"
#include "board/screen/RotationScript.h"
#include "board/screen/SetFps.h"
#include "board/screen/ShippedLevels.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/data/PPEconomyData.h"

namespace {

TEST(PlayLinks, StandInsServeTheShippedLevelsAndTheStoredCoins) {
  engine::testing::TestRuntime t;
  PlayLinks& links = PlayLinks::current();
  ASSERT_GE(ShippedLevels::count(), 10);
  auto one = links.levels().getLevelInfo(1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->Number, 1);
  EXPECT_EQ(links.levels().getLevelInfo(1), one);  // read once, kept
  // Level numbers run from 1 to count(), so the values just outside both ends give null.
  EXPECT_FALSE(links.levels().getLevelInfo(0));
  EXPECT_FALSE(links.levels().getLevelInfo(ShippedLevels::count() + 1));

  PPEconomyData::setGoldCoinsAmount(30);
  PPEconomyData::setAdCoinsAmount(5);
  links.coins().SpendGoldCoins(20);
  // Overspending stops at zero: 5 ad coins less 9 leaves 0, not -4.
  links.coins().SpendAdCoins(9);
  EXPECT_EQ(links.coins().gold(), 10);
  EXPECT_EQ(links.coins().ad(), 0);
  links.coins().SpendGoldCoins(-50);  // never mints
  EXPECT_EQ(links.coins().gold(), 10);

  EXPECT_TRUE(links.lives().CanPlay());
  EXPECT_FALSE(links.tutorials().shouldShowTutorial());
}

TEST(PlayLinks, ASetLinkAnswersInPlaceOfItsStandIn) {
  engine::testing::TestRuntime t;
  struct NoLives : LifeBank {
    int removed = 0;
    void RemoveLife() override { ++removed; }
    bool CanPlay() const override { return false; }
  } lives;
  PlayLinks::current().setLives(&lives);
  PlayLinks::current().lives().RemoveLife();
  EXPECT_EQ(lives.removed, 1);
  EXPECT_FALSE(PlayLinks::current().lives().CanPlay());
  PlayLinks::current().setLives(nullptr);
  EXPECT_TRUE(PlayLinks::current().lives().CanPlay());
}

TEST(SceneAids, RotatorsTurnTenDegreesPerSecondTimesTheirValue) {
  engine::testing::TestRuntime t;
  auto& centre = t.runtime.createObject("centre");
  centre.transform().localPosition = {1, 1, 0};
  auto& orbit = t.runtime.createObject("orbit");
  orbit.transform().localPosition = {2, 1, 0};
  auto& around = orbit.addComponent<RoateAround>();
  around.target = &centre;
  around.val = 9;  // 90 degrees a second
  auto& spin = t.runtime.createObject("spin").addComponent<RotationScript>();
  spin.val = 3;
  auto& fps = t.runtime.createObject("fps").addComponent<SetFps>();
  (void)fps;
  t.driver.step();  // first frame: starts, no turn yet for objects made before it
  // The baseline is read after the first step, so the start frame does not count towards the
  // measured second.
  const float z0 = spin.transform().localEulerAngles.z;
  const engine::Vec3 p0 = orbit.transform().position();
  t.driver.runFor(1.0);
  const engine::Vec3 p = orbit.transform().position();
  // A further 90 degrees about (1, 1).
  const float a0 = std::atan2(p0.y - 1, p0.x - 1), a = std::atan2(p.y - 1, p.x - 1);
  // No wrap handling is needed: the angle goes from about 0 to about 90, short of the jump atan2
  // makes at 180.
  EXPECT_NEAR((a - a0) * 180 / 3.14159265f, 90, 0.5);
  EXPECT_NEAR(std::hypot(p.x - 1, p.y - 1), 1, 1e-4);
  // 3 × 10 degrees a second for one second is 30.
  EXPECT_NEAR(spin.transform().localEulerAngles.z - z0, 30, 0.1);
  EXPECT_EQ(t.runtime.time().targetFrameRate, 60);
}

}  // namespace
