// The delayed save upload on the fake clock.
#include <functional>

#include "DataFixture.h"
#include "engine/core/Log.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/data/PlayerPrefsManager.h"

namespace {
// Instance() is dereferenced unchecked, so a manager must exist whenever a test calls this.
PlayerPrefsManager& manager() { return *PlayerPrefsManager::Instance(); }
}  // namespace

using Upload = DataTest;

// The first change starts the wait and later ones do not extend it. The last change comes at frame
// 45 (0.75 s); a restarted wait would end near 1.75 s instead of 1.0 s.
TEST_F(Upload, TenChangesInOneSecondGiveOneUploadCarryingAll) {
  const double t0 = t.runtime.time().time;
  for (int i = 0; i < 10; ++i) {
    manager().updateGoldCoins(100 + i);
    t.driver.stepFrames(5);  // 10 changes over 50 frames (< 1 s)
  }
  EXPECT_EQ(uploader.count(), 0);
  // 50 frames are about 0.83 s, so another 0.2 s passes the one-second mark.
  t.driver.runFor(0.2);
  ASSERT_EQ(uploader.count(), 1);
  EXPECT_NEAR(uploader.times[0], t0 + 1.0, 1.0 / 60 + 1e-6);
  // 109 is the last of the values 100 to 109, so the record holds the state after the final
  // change, not the one that started the wait.
  EXPECT_EQ(uploader.records[0]["goldCoins"], 109);
  t.driver.runFor(3);
  EXPECT_EQ(uploader.count(), 1);
}

TEST_F(Upload, GoesInTheFirstFrameReachingOneSecond) {
  manager().saveData();
  // At 60 frames a second, 59 frames give 0.983 s and the next one reaches 1.0 s.
  t.driver.stepFrames(59);
  EXPECT_EQ(uploader.count(), 0);
  EXPECT_TRUE(manager().uploadPending());
  t.driver.step();
  EXPECT_EQ(uploader.count(), 1);
  EXPECT_FALSE(manager().uploadPending());
}

TEST_F(Upload, AChangeAfterTheUploadStartsANewWait) {
  manager().updateAdCoins(1);
  t.driver.runFor(1.0);
  ASSERT_EQ(uploader.count(), 1);
  const double t1 = t.runtime.time().time;
  manager().updateAdCoins(2);
  t.driver.runFor(0.5);
  EXPECT_EQ(uploader.count(), 1) << "a new wait, not the old one";
  t.driver.runFor(0.5);
  ASSERT_EQ(uploader.count(), 2);
  EXPECT_NEAR(uploader.times[1], t1 + 1.0, 1.0 / 60 + 1e-6);
  EXPECT_EQ(uploader.records[1]["adCoins"], 2);
}

TEST_F(Upload, WhichOperationsAskForIt) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool uploads;
  };
  // Going through the manager is not enough to cause an upload: updateNextLifeTime does not. A
  // direct PPEconomyData write does not either.
  const Case cases[] = {
      {"saveLevelStars", [] { manager().saveLevelStars(3, 2); }, true},
      {"saveLevelScore", [] { manager().saveLevelScore(3, 900); }, true},
      {"updateGoldCoins", [] { manager().updateGoldCoins(5); }, true},
      {"updateAdCoins", [] { manager().updateAdCoins(5); }, true},
      {"updateLifeCount", [] { manager().updateLifeCount(4); }, true},
      {"updateIGBCount", [] { manager().updateIGBCount(IGBBubbleType::Hook, 2); }, true},
      {"updateIGBCount negative", [] { manager().updateIGBCount(IGBBubbleType::Hook, -2); }, true},
      {"updatePGBCount", [] { manager().updatePGBCount(PGBType::SuperSwap, 2); }, true},
      {"updateNextLifeTime", [] { manager().updateNextLifeTime("-8586032189287672718"); }, false},
      {"setPiggyCoinsAmountPP", [] { PPEconomyData::setPiggyCoinsAmountPP(5); }, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = uploader.count();
    c.change();
    // Longer than the one-second wait, so an upload is counted in the case that caused it and none
    // is left pending for the next.
    t.driver.runFor(1.5);
    EXPECT_EQ(uploader.count() - before, c.uploads ? 1 : 0);
  }
}

TEST_F(Upload, LifeCountDuringUnlimitedLivesStoresNothingButSchedules) {
  PPLivesData::setLivesCount(2);
  PPLivesData::AddOrSetUnlimitedLife(3600);
  manager().updateLifeCount(5);
  // The 5 is dropped while unlimited lives run, yet the upload is still scheduled.
  EXPECT_EQ(PPLivesData::getLivesCount(), 2);
  EXPECT_TRUE(manager().uploadPending());
  t.driver.runFor(1.0);
  EXPECT_EQ(uploader.count(), 1);
}

TEST_F(Upload, SavingStarsClearsTheStarAnimationFlag) {
  PPLevelData::setLastLevelStarAnimationCompleted(true);
  manager().saveLevelStars(4, 3);
  EXPECT_FALSE(PPLevelData::getLastLevelStarAnimationCompleted());
  // The flag is cleared by storing the integer 0; the key is not removed.
  EXPECT_EQ(store().raw("last_level_star_animation"), std::optional<engine::StoreValue>(0));
  EXPECT_EQ(PPLevelData::getLevelStars(4), 3);
}

TEST_F(Upload, PausingNeitherSendsNorCancels) {
  manager().saveData();
  t.driver.runFor(0.5);
  // No frame is stepped while paused, so the two half seconds around the pause add up to the
  // one-second wait.
  t.runtime.setPaused(true);
  EXPECT_EQ(uploader.count(), 0);
  t.runtime.setPaused(false);
  t.driver.runFor(0.5);
  EXPECT_EQ(uploader.count(), 1);
}

TEST_F(Upload, WithoutAServerClientNothingIsSent) {
  // Withdrawn before the save, so the wait ends with no uploader to call and the result is a log
  // line.
  t.runtime.withdraw<ISaveUploader>(uploader);
  engine::log::Capture log;
  manager().saveData();
  t.driver.runFor(1.0);
  EXPECT_EQ(uploader.count(), 0);
  EXPECT_TRUE(log.contains("no server client"));
}
