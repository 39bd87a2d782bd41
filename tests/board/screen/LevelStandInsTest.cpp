/*
 * Exercises the default services a level falls back on when nothing else is provided, and two
 * small rotating scene aids with a frame rate setter. Services are fetched with use, which gives
 * the default until provide puts another object in its place and withdraw takes it out again. The
 * first test points the asset directory at a temporary folder, so it has to restore the
 * environment variable before later tests look for the real levels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "board/model/LevelInfo.h"
#include "board/model/LevelInfoLoader.h"
#include "board/screen/CoinPurse.h"
#include "board/screen/LevelSource.h"
#include "board/screen/LifeBank.h"
#include "board/screen/RoateAround.h"
#include "board/screen/RotationScript.h"
#include "board/screen/SetFps.h"
#include "board/screen/ShippedLevels.h"
#include "board/screen/TutorialHooks.h"
#include "engine/core/Log.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/data/PPEconomyData.h"
#include "tests/support/TempDir.h"

namespace {

TEST(LevelStandIns, ShippedLevelsBeyondAGapArePlayedAndAFileMustHoldItsOwnLevel) {
  namespace fs = std::filesystem;
  qmtest::TempDir tmp;
  const fs::path levels = tmp.path() / "levels";
  fs::create_directories(levels);
  const fs::path one = LevelInfoLoader::shippedLevelPath(1), three = LevelInfoLoader::shippedLevelPath(3);
  fs::copy_file(one, levels / "level_001.json");
  fs::copy_file(three, levels / "level_003.json");
  fs::copy_file(one, levels / "level_004.json");  // holds level 1
  fs::copy_file(three, levels / "level_5.json");  // not a name the game gives its files
  // level_002.json is missing
  const char* before = std::getenv("QM_ASSET_DIR");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
  // the variable.
  const std::string previous = before ? before : "";
  ::setenv("QM_ASSET_DIR", tmp.path().c_str(), 1);
  {
    engine::log::Capture cap;
    // The count is the highest level number found, not the number of files: 1, 3 and 4 exist, so
    // it is 4 with one gap. level_5.json is left out for its unpadded name. Asking twice shows
    // that the warning is not repeated.
    EXPECT_EQ(ShippedLevels::count(), 4) << "the levels after the gap are not hidden";
    EXPECT_EQ(ShippedLevels::count(), 4);
    EXPECT_EQ(cap.lines().size(), 1u) << "the gap is told once";
    EXPECT_TRUE(cap.contains("Levels: 1 of levels 1 to 4 have no file in " + levels.string() +
                             " (the first: level_002.json); the others are played"));
    ShippedLevels shipped;
    ASSERT_TRUE(shipped.getLevelInfo(1));
    EXPECT_FALSE(shipped.getLevelInfo(2));
    ASSERT_TRUE(shipped.getLevelInfo(3));
    EXPECT_EQ(shipped.getLevelInfo(3)->Number, 3);
    // The file is there and counted, but its content says Number 1, so it is refused.
    EXPECT_FALSE(shipped.getLevelInfo(4)) << "its stars would be saved on level 1";
    EXPECT_TRUE(cap.contains("Level 4: level_004.json holds Number 1, not 4"));
  }
  // A variable that was not set before has to be removed again, since an empty value is not the
  // same as none.
  if (before)
    ::setenv("QM_ASSET_DIR", previous.c_str(), 1);
  else
    ::unsetenv("QM_ASSET_DIR");
}

TEST(LevelStandIns, TheDefaultsServeTheShippedLevelsAndTheStoredCoins) {
  engine::testing::TestRuntime t;
  LevelSource& levels = t.runtime.use<LevelSource>();
  ASSERT_GE(ShippedLevels::count(), 10);
  auto one = levels.getLevelInfo(1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->Number, 1);
  // Compares the pointers: the second call gives the same object, not an equal copy.
  EXPECT_EQ(levels.getLevelInfo(1), one);  // read once, kept
  EXPECT_FALSE(levels.getLevelInfo(0));
  // Level 0 and the number just past the last one are the nearest invalid ones on either side.
  EXPECT_FALSE(levels.getLevelInfo(ShippedLevels::count() + 1));

  CoinPurse& coins = t.runtime.use<CoinPurse>();
  PPEconomyData::setGoldCoinsAmount(30);
  PPEconomyData::setAdCoinsAmount(5);
  // 30 - 20 leaves 10 gold. Spending 9 of 5 ad coins stops at 0 instead of going negative.
  coins.SpendGoldCoins(20);
  coins.SpendAdCoins(9);
  EXPECT_EQ(coins.gold(), 10);
  EXPECT_EQ(coins.ad(), 0);
  coins.SpendGoldCoins(-50);  // never mints
  EXPECT_EQ(coins.gold(), 10);

  EXPECT_TRUE(t.runtime.use<LifeBank>().CanPlay());
  EXPECT_FALSE(t.runtime.use<TutorialHooks>().shouldShowTutorial());
}

TEST(LevelStandIns, AProvidedServiceAnswersInPlaceOfItsStandIn) {
  engine::testing::TestRuntime t;
  struct NoLives : LifeBank {
    int removed = 0;
    void RemoveLife() override { ++removed; }
    bool CanPlay() const override { return false; }
  } lives;
  t.runtime.provide<LifeBank>(lives);
  t.runtime.use<LifeBank>().RemoveLife();
  EXPECT_EQ(lives.removed, 1);
  EXPECT_FALSE(t.runtime.use<LifeBank>().CanPlay());
  // The default answers again from here on. It also takes lives out of the runtime before it is
  // destroyed, which happens ahead of t because it is declared later.
  t.runtime.withdraw<LifeBank>(lives);
  EXPECT_TRUE(t.runtime.use<LifeBank>().CanPlay());
}

// A value of 9 gives 90 degrees a second and 3 gives 30. The orbiting object starts 1 unit from
// its centre and must keep that distance while it turns.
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
  const float z0 = spin.transform().localEulerAngles.z;
  const engine::Vec3 p0 = orbit.transform().position();
  t.driver.runFor(1.0);
  const engine::Vec3 p = orbit.transform().position();
  // A further 90 degrees about (1, 1).
  const float a0 = std::atan2(p0.y - 1, p0.x - 1), a = std::atan2(p.y - 1, p.x - 1);
  // The quarter turn is measured between two angles from atan2. It starts near 0 and ends near 90
  // degrees, well away from the jump at 180, so the plain difference is correct.
  EXPECT_NEAR((a - a0) * 180 / 3.14159265f, 90, 0.5);
  EXPECT_NEAR(std::hypot(p.x - 1, p.y - 1), 1, 1e-4);
  EXPECT_NEAR(spin.transform().localEulerAngles.z - z0, 30, 0.1);
  EXPECT_EQ(t.runtime.time().targetFrameRate, 60);
}

}  // namespace
