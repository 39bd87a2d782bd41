// In the assembled game, the economy's and the level flow's slots reach the
// real online services.
#include <gtest/gtest.h>

#include "app/assembly/Assembly.h"
#include "board/screen/LevelFlowAnalytics.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLevelData.h"
#include "meta/economy/CheckForFreeLives.h"
#include "meta/economy/EconomyAnalytics.h"
#include "meta/economy/EconomyScenes.h"
#include "meta/economy/LivesNotifications.h"
#include "online/device/DesktopDevice.h"
#include "online/device/NotificationManager.h"
#include "tests/online/analytics/AnalyticsFakes.h"

namespace {

using Status = EnFirstExpenditureTrackingStatus;

class OnlineLinks : public AnalyticsFixture {
 protected:
  // Assembles the whole game on the fixture's runtime, so the tests reach services through the
  // same slots as the game does.
  OnlineLinks() { assembly::assemble(t.runtime, {.silentMusic = true}); }
  // The cast is to a reference, so another kind of notification service in the slot throws
  // std::bad_cast instead of giving a null pointer.
  DesktopNotifications& device() { return dynamic_cast<DesktopNotifications&>(t.runtime.use<ILocalNotifications>()); }
};

TEST_F(OnlineLinks, TheLivesServiceStartsTheNotificationManager) {
  NotificationManager::Instance();  // as the home screen makes it
  // Pausing fills the schedule first; without reminders in it, the empty schedule checked after
  // the service starts would prove nothing.
  t.runtime.setPaused(true);
  ASSERT_FALSE(device().scheduled().empty()) << "the reminders of a pause";
  CheckForFreeLives& lives = economy_scenes::addLivesService(t.runtime);
  EXPECT_TRUE(device().scheduled().empty()) << "its start cancels everything";
  ASSERT_EQ(device().channels().size(), NotificationManager::kChannels.size());
  EXPECT_EQ(NotificationManager::Instance()->GameConfig.MaxLives, lives.GameConfig->MaxLives);

  // Resuming and pausing again puts new reminders in the schedule, so the cancel below has
  // something to remove.
  t.runtime.setPaused(false);
  t.runtime.setPaused(true);
  ASSERT_FALSE(device().scheduled().empty());
  t.runtime.use<ILivesNotifications>().CancelNotification();  // the currency bar's countdown ended
  EXPECT_TRUE(device().scheduled().empty());
}

TEST_F(OnlineLinks, TheFirstExpenditureIsReportedOnlyAfterAPurchase) {
  struct Case {
    Status before;
    std::vector<std::string> reported;
    Status after;
  };
  const Case cases[] = {
      {Status::DoNotTrack, {}, Status::DoNotTrack},
      {Status::ShouldTrack, {"qe_first_expenditure"}, Status::Tracked},
      {Status::Tracked, {}, Status::Tracked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    // The recorder is shared by the cases. Without clearing it, the event reported for ShouldTrack
    // would still be there when Tracked expects none.
    sdk.clear();
    PPEconomyData::setFirstExpenditureTrackingState(static_cast<int>(c.before));
    // Tracking moves the stored state from ShouldTrack to Tracked, so a later expenditure falls
    // under the third case and reports nothing.
    t.runtime.use<IEconomyAnalytics>().trackFirstExpenditure("Lives");
    EXPECT_EQ(sdk.names(), c.reported);
    EXPECT_EQ(PPEconomyData::getFirstExpenditureTrackingEnabled(), static_cast<int>(c.after));
  }
}

TEST_F(OnlineLinks, TheLevelFlowReachesAnalytics) {
  // The stored numbers differ from the started level on purpose. The failure must report the
  // stored 6 and not the 4 just started; the level-up reports 5, the next level, to attribution
  // and as the achieved level, while the completed level is 4.
  PPLevelData::setLastLevelFailed(6);
  PPLevelData::setNextLevel(5);
  LevelFlowAnalytics& flow = t.runtime.use<LevelFlowAnalytics>();
  flow.trackLevelStarted(4);
  flow.trackLevelFailed();
  flow.trackLevelUp();
  EXPECT_EQ(sdk.events, (std::vector<RecordedEvent>{{"social", "qe_level_started", "level=i:4"},
                                                    {"social", "qe_level_failed", "level=i:6"},
                                                    {"attribution", "af_levelup", "level=5"},
                                                    {"attribution", "af_levelup_5", ""},
                                                    {"social", "fb_mobile_level_achieved", "fb_level=i:5"},
                                                    {"social", "qe_level_completed", "level=i:4"}}));
}

}  // namespace
