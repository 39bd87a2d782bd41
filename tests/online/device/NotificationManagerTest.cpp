// Local notifications on the fake clock with a seeded generator and the
// desktop scheduler.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"
#include "foundation/data/DateEncoding.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/ui/NotificationScheduler.h"
#include "online/device/DesktopDevice.h"
#include "online/device/NotificationManager.h"

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using Scheduled = DesktopNotifications::Scheduled;

// Sets up the manager with 5 lives at most and 1800 seconds per life. The generator is seeded with
// 7, so the choice of text can be repeated by a second generator with the same seed.
class Notifications : public ::testing::Test {
 protected:
  Notifications() : rng(7) {
    manager().useRandom(rng);
    GameConfiguration cfg;
    cfg.MaxLives = 5;
    cfg.TimeToNextLife = 1800;
    manager().Initialize(cfg);
    // Lives start out full, so a test that stores none gets no life notification among its
    // results.
    engine::prefs().setInt("num_lives", 5);
  }
  static NotificationManager& manager() { return *NotificationManager::Instance(); }
  // The cast is to a reference, so a scheduler of another type throws std::bad_cast instead of
  // giving null.
  DesktopNotifications& desk() { return dynamic_cast<DesktopNotifications&>(t.runtime.use<ILocalNotifications>()); }
  const std::vector<Scheduled>& scheduled() { return desk().scheduled(); }
  engine::SystemTime now() const { return t.clock->utcNow(); }
  // Lists the channels in the order of scheduling and keeps duplicates, so a test can check the
  // order and the number of notifications together.
  std::vector<std::string> channels() {
    std::vector<std::string> out;
    for (auto& s : scheduled()) out.push_back(s.channelId);
    return out;
  }
  // Returns the first notification on the channel, or null. The pointer leads into the scheduler's
  // own list, so read it before the next schedule or cancel changes that list.
  const Scheduled* on(const std::string& channel) {
    for (auto& s : scheduled())
      if (s.channelId == channel) return &s;
    return nullptr;
  }

  engine::testing::TestRuntime t;
  engine::Random rng;
};

TEST(NotificationDelay, LivesByTable) {
  // A fixed instant is enough here: lifeRefillDelay is static and gets the current time as an
  // argument, so no runtime is needed.
  const engine::SystemTime now{seconds{1'800'000'000}};
  struct Case {
    const char* what;
    int lives;
    int maxLives;
    engine::SystemTime nextLife;
    std::optional<seconds> delay;
  };
  // The delay is the wait for the next life plus one full period for each further missing life.
  // With 2 of 5 that is 10 + 2 * 30 = 70 minutes. A next life that is due or overdue gives zero
  // whatever is still missing, and full lives give no delay at all. With -10 lives the number of
  // further periods is capped at 5, so the result is 1 + 5 * 30 = 151 minutes.
  const Case cases[] = {
      {"2 of 5, next in 10 min, 30 min each", 2, 5, now + minutes{10}, minutes{70}},
      {"4 of 5: only the next life", 4, 5, now + minutes{10}, minutes{10}},
      {"0 of 5", 0, 5, now + minutes{1}, minutes{1 + 4 * 30}},
      {"full", 5, 5, now + minutes{10}, std::nullopt},
      {"more than full", 7, 5, now + minutes{10}, std::nullopt},
      {"next life in the past", 2, 5, now - minutes{10}, seconds{0}},
      {"next life now", 2, 5, now, seconds{0}},
      {"k clamped to MaxLives", -10, 5, now + minutes{1}, minutes{1 + 5 * 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NotificationManager::lifeRefillDelay(c.lives, c.maxLives, 1800, c.nextLife, now), c.delay);
  }
}

TEST_F(Notifications, InitializeRegistersTheFourChannels) {
  // Must stop the test on a mismatch, since the loop below indexes four channels.
  ASSERT_EQ(desk().channels().size(), 4u);
  const char* expected[][2] = {{"DefaultID", "Login Reminder"},
                               {"LifeStatID", "Life Refill Reminder"},
                               {"DailyBonusID", "Daily Bonus Reminder"},
                               {"PiggyTimerID", "Piggy Timer Reminder"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(desk().channels()[i].id, expected[i][0]);
    EXPECT_EQ(desk().channels()[i].name, expected[i][1]);
    EXPECT_EQ(desk().channels()[i].description, "Generic notifications");
    EXPECT_EQ(desk().channels()[i].importance, 4);
  }
  manager().SendNotifications();
  // Makes sure something is scheduled, otherwise the check for an empty list after Initialize
  // would prove nothing.
  ASSERT_FALSE(scheduled().empty());
  manager().Initialize(manager().GameConfig);
  EXPECT_TRUE(scheduled().empty()) << "Initialize cancels everything";
  EXPECT_EQ(desk().channels().size(), 4u) << "registering again replaces";
}

TEST_F(Notifications, LivesNotificationFiresWhenTheLastLifeIsBack) {
  // Three lives are missing: the next comes in 10 minutes and the other two take 30 each, hence
  // the 70 minutes expected below.
  engine::prefs().setInt("num_lives", 2);
  PPLivesData::setNextLifeInstant(now() + minutes{10});
  manager().SendNotifications();
  const Scheduled* s = on("LifeStatID");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->notification.fireTime, now() + minutes{70});
  // The generator picks one of two texts, and this test accepts either; the exact sequence is
  // checked in TextsComeFromTheGivenGenerator.
  EXPECT_TRUE(s->notification.text == NotificationManager::lifeRefillNotifications[0] ||
              s->notification.text == NotificationManager::lifeRefillNotifications[1]);
  EXPECT_EQ(s->notification.title, "Quillmoor");
  EXPECT_EQ(s->notification.smallIcon, "small_icon");
  EXPECT_EQ(s->notification.largeIcon, "large_icon");
  EXPECT_EQ(s->notification.style, 2);
}

TEST_F(Notifications, NoLivesNotificationWithoutANeedOrATime) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
  };
  // Each row leaves out one condition: a missing life, a stored time, or a time that can be
  // parsed. The last two store 1 life, so the time alone is what stops the notification.
  const Case cases[] = {
      {"lives full",
       [this] {
         engine::prefs().setInt("num_lives", 5);
         PPLivesData::setNextLifeInstant(now() + minutes{10});
       }},
      {"no next-life time stored", [] { engine::prefs().setInt("num_lives", 1); }},
      {"unreadable next-life time",
       [] {
         engine::prefs().setInt("num_lives", 1);
         PPLivesData::setNextLifeTime("soon");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the next-life time stored by the first row would still be there in the second,
    // which needs it to be absent.
    engine::prefs().deleteAll();
    c.setUp();
    // Cancelling first means the list holds only what this row schedules.
    manager().CancelNotification();
    manager().SendNotifications();
    EXPECT_EQ(on("LifeStatID"), nullptr);
  }
}

TEST_F(Notifications, DailyBonusOrThreeReminders) {
  // The rows are built from this one reading of the fake clock, which no step moves on during the
  // test, so "now" stays exact to the second.
  const std::int64_t s = t.clock->unixSeconds();
  struct Case {
    const char* what;
    std::optional<std::string> storedClaim;
    std::vector<std::string> channels;
  };
  // The claim must lie strictly in the future to get its own notification. A claim time equal to
  // now already counts as past and gives the three login reminders instead, so the two kinds never
  // appear together in these rows.
  const Case cases[] = {
      {"claim in the future", std::to_string(s + 3600), {"DailyBonusID"}},
      {"no claim time", std::nullopt, {"DefaultID", "DefaultID", "DefaultID"}},
      {"empty claim time", std::string(""), {"DefaultID", "DefaultID", "DefaultID"}},
      {"claim time now", std::to_string(s), {"DefaultID", "DefaultID", "DefaultID"}},
      {"claim in the past", std::to_string(s - 10), {"DefaultID", "DefaultID", "DefaultID"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::prefs().deleteKey("nextDailyBonusClaim");
    // The key is deleted first and written only when the row has a value, which keeps "no key"
    // apart from "key with an empty text".
    if (c.storedClaim) engine::prefs().setString("nextDailyBonusClaim", *c.storedClaim);
    manager().CancelNotification();
    manager().SendNotifications();
    EXPECT_EQ(channels(), c.channels);
  }

  engine::prefs().setString("nextDailyBonusClaim", std::to_string(s + 3600));
  manager().CancelNotification();
  manager().SendNotifications();
  EXPECT_EQ(on("DailyBonusID")->notification.fireTime, now() + hours{1});

  engine::prefs().deleteKey("nextDailyBonusClaim");
  manager().CancelNotification();
  manager().SendNotifications();
  ASSERT_EQ(scheduled().size(), 3u);
  // The reminders pair up by index with the texts: the first text after 1 day, the second after 3
  // and the third after 7.
  const int days[] = {1, 3, 7};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(scheduled()[i].notification.text, NotificationManager::notifications[i]);
    EXPECT_EQ(scheduled()[i].notification.fireTime, now() + hours{24 * days[i]});
  }
}

TEST_F(Notifications, PiggyReminderTwelveHoursBeforeTheWindowEnds) {
  const std::int64_t s = t.clock->unixSeconds();
  struct Case {
    const char* what;
    bool popupShown;
    std::int64_t start;
    std::optional<seconds> delay;
  };
  // The window lasts 172800 seconds (48 hours) and the reminder comes 43200 (12 hours) before its
  // end, so 129600 seconds after the start. A bank full for a day still has 86400 - 43200 = 43200
  // seconds to wait. A wait of exactly zero is still scheduled. After 150000 seconds the reminder
  // time has passed, and nothing is sent although the window is open for another 22800.
  const Case cases[] = {
      {"popup not shown", false, s, std::nullopt},
      {"bank just full", true, s, seconds{172800 - 43200}},
      {"full for a day", true, s - 86400, seconds{86400 - 43200}},
      {"exactly at the reminder time", true, s - (172800 - 43200), seconds{0}},
      {"reminder time passed", true, s - 150000, std::nullopt},
      {"window over", true, s - 200000, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PPEconomyData::setPiggyFullPopupShown(c.popupShown);
    // The start is written straight to the store as text, because the rows need starts in the past
    // that beginning the timer now could not give.
    engine::prefs().setString("piggy_timer_start_timestamp", std::to_string(c.start));
    manager().CancelNotification();
    manager().SendNotifications();
    const Scheduled* p = on("PiggyTimerID");
    if (!c.delay) {
      EXPECT_EQ(p, nullptr);
      continue;
    }
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->notification.fireTime, now() + *c.delay);
  }
}

// A damaged or hostile store: a claim in the year 5107 once wrapped the
// clock round to 2216. Stored instants are clamped before any arithmetic.
TEST_F(Notifications, StoredTimesFarAwayAreClampedBeforeTheClockAddsToThem) {
  // The latest instant a stored time may stand for; larger values are brought down to it.
  const engine::SystemTime latest{seconds{DateEncoding::kLatestStoredUnixSeconds}};
  struct Case {
    const char* what;
    std::function<void()> store;
    const char* channel;
    std::optional<engine::SystemTime> fireTime;  // none: nothing on that channel
  };
  // The clamp applies to the stored instant, not to the result, so a fire time may lie after the
  // limit. The piggy reminder lands 129600 seconds beyond it. With 0 of 5 lives four more follow
  // the next one, which adds 4 * 1800 = 7200 seconds. A piggy window that began before anything
  // has its reminder long past and schedules nothing.
  const Case cases[] = {
      {"a claim in the year 5107", [] { engine::prefs().setString("nextDailyBonusClaim", "99000000000"); },
       "DailyBonusID", latest},
      {"the largest claim", [] { engine::prefs().setString("nextDailyBonusClaim", "9223372036854775807"); },
       "DailyBonusID", latest},
      {"a piggy window that starts after everything",
       [] {
         PPEconomyData::setPiggyFullPopupShown(true);
         engine::prefs().setString("piggy_timer_start_timestamp", "9223372036854775807");
       },
       "PiggyTimerID", latest + seconds{172800 - 43200}},
      {"a piggy window that started before anything",
       [] {
         PPEconomyData::setPiggyFullPopupShown(true);
         engine::prefs().setString("piggy_timer_start_timestamp", "-9223372036854775808");
       },
       "PiggyTimerID", std::nullopt},
      {"a next life due in 2261 with four to come",
       [] {
         engine::prefs().setInt("num_lives", 0);
         PPLivesData::setNextLifeInstant(engine::SystemTime{seconds{9'200'000'000}});
       },
       "LifeStatID", latest + seconds{4 * 1800}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::prefs().deleteAll();
    // deleteAll has also removed the lives, so they are set to full again before the row stores
    // its values; only the life row lowers them.
    engine::prefs().setInt("num_lives", 5);
    c.store();
    manager().CancelNotification();
    manager().SendNotifications();
    const Scheduled* n = on(c.channel);
    if (!c.fireTime) {
      EXPECT_EQ(n, nullptr);
      continue;
    }
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->notification.fireTime, *c.fireTime);
    // Catches a sum that wrapped round into the past, whatever limit the clamp uses.
    EXPECT_GT(n->notification.fireTime, now());
  }
}

TEST_F(Notifications, TextsComeFromTheGivenGenerator) {
  engine::prefs().setInt("num_lives", 1);
  PPLivesData::setNextLifeInstant(now() + minutes{5});
  std::vector<std::string> seen, expected;
  // Has the fixture's seed and is drawn from once per round. The texts agree only as long as each
  // SendNotifications takes exactly one number from the manager's generator; any further draw
  // would shift the sequence.
  engine::Random same(7);
  for (int i = 0; i < 12; ++i) {
    manager().CancelNotification();
    manager().SendNotifications();
    seen.push_back(on("LifeStatID")->notification.text);
    expected.push_back(NotificationManager::lifeRefillNotifications[static_cast<std::size_t>(same.next(2))]);
  }
  EXPECT_EQ(seen, expected);
  // Guards against a generator that always gives the same index, which would make the comparison
  // above too weak.
  EXPECT_NE(std::count(seen.begin(), seen.end(), seen[0]), 12) << "both texts appear";
}

TEST_F(Notifications, PauseAndResumeTwiceLeaveNothingScheduled) {
  // Sets up the longest list: 3 of 5 lives for the life notification, no stored claim for the
  // three reminders, and a running piggy timer for the last.
  engine::prefs().setInt("num_lives", 3);
  PPLivesData::setNextLifeInstant(now() + minutes{5});
  PPEconomyData::setPiggyFullPopupShown(true);
  PPEconomyData::startPiggyTimer();
  // The second round shows that a pause after a resume builds the same five entries again and does
  // not add to old ones.
  for (int i = 0; i < 2; ++i) {
    t.runtime.setPaused(true);
    EXPECT_EQ(channels(),
              (std::vector<std::string>{"LifeStatID", "DefaultID", "DefaultID", "DefaultID", "PiggyTimerID"}));
    t.runtime.setPaused(false);
    EXPECT_TRUE(scheduled().empty());
  }
}

TEST_F(Notifications, QuittingSchedulesThroughTheScreensSlot) {
  // The slot must hold this very manager, since the call below reaches it only through the
  // interface.
  ASSERT_EQ(t.runtime.provided<INotificationScheduler>(), &manager());
  t.runtime.use<INotificationScheduler>().ScheduleNotifications();
  // Full lives, no claim and no piggy popup leave just the three login reminders.
  EXPECT_EQ(scheduled().size(), 3u);
}

TEST_F(Notifications, EachScheduleAndCancelWritesALine) {
  // Has to exist before the calls, as it counts the lines written while it is alive.
  engine::log::Capture cap;
  manager().SendNotifications();
  manager().CancelNotification();
  // One line for each of the three reminders, while cancelling writes a single line with the
  // count.
  EXPECT_EQ(cap.count("Notifications: scheduled on DefaultID"), 3);
  EXPECT_TRUE(cap.contains("Notifications: cancelled 3 scheduled"));
}

}  // namespace
