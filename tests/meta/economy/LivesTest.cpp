// The lives service on a fake clock: recounts, the countdown, the cap,
// removal, quitting during a level and unlimited lives.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "engine/core/MainLoop.h"
#include "engine/testing/FakeLoopHost.h"
#include "meta/economy/LivesSystem.h"

namespace {

using namespace std::chrono;
using Seconds = CheckForFreeLives::Seconds;

// Drives the lives service through stored values and a fake clock. A test stores lives and a due
// time, then creates the service, which recounts at once from them. Time passes either with
// frames, through the driver, or without them, by advancing the clock alone. The outcome is read
// from the prefs, from the service's countdown and from the news recorded here. Tests with a table
// call nextCase() before storing anything, because it wipes the prefs.
struct Heard {
  std::vector<std::pair<std::int64_t, int>> updates;
  std::vector<int> finishes;
  // Declared last, so it is destroyed before the vectors that its callbacks write to.
  CheckForFreeLives::Subscription sub;
  // Connects to the signals directly, since Subscribe() would send the current state at once and
  // upset the exact counts. The callbacks hold `this`, so a connected Heard must not be moved or
  // copied.
  void connect(CheckForFreeLives& l) {
    sub = CheckForFreeLives::Subscription{
        l.onCountdownUpdated.connect([this](Seconds s, int n) { updates.emplace_back(s.count(), n); }),
        l.onCountdownFinished.connect([this](int n) { finishes.push_back(n); })};
  }
  /// Listens from now on, without the subscription's first news.
  void listen(CheckForFreeLives& l) { connect(l); }
};

class Lives : public economy_test::EconomyTest {
 protected:
  /// A lives service that `heard` listens to from its creation on.
  CheckForFreeLives& makeListening(Heard& heard) {
    engine::GameObject& g = rt().createObject("LivesService");
    // The object stays inactive while it is put together, so the recount at creation waits for
    // setActive(true). By then the configuration is set and `heard` is connected, and it catches
    // the first news too.
    g.setActive(false);
    auto& l = g.addComponent<CheckForFreeLives>();
    l.GameConfig = &config;
    heard.connect(l);
    g.setActive(true);
    return l;
  }
  /// A clean store for the next case of a table; the last case's service goes.
  void nextCase(CheckForFreeLives* previous) {
    if (previous) rt().destroy(previous->gameObject());
    t.driver.step();
    // Wiped after the step in which the old service goes, so nothing it may still store reaches
    // the next case.
    prefs().deleteAll();
  }
};

// From 2 lives with 30 min a life: 70 min past due gives the due life and two more, which is the
// cap of 5, so no countdown runs. 40 min past due gives the due life and one more, and 10 min of
// the next wait are used up, leaving 1200 s.
TEST_F(Lives, RecountAfterAnAbsence) {
  const struct {
    const char* name;
    seconds dueIn;
    int expectLives;
    bool expectCounting;
    std::int64_t expectTimeLeft;
    bool expectUpload;
  } cases[] = {
      {"due 1 h 10 min ago", -minutes{70}, 5, false, 0, true},
      {"due 40 min ago", -minutes{40}, 4, true, 1200, true},
      {"due in 5 min", minutes{5}, 2, true, 300, false},
  };
  CheckForFreeLives* previous = nullptr;
  for (const auto& c : cases) {
    nextCase(previous);
    // Uploads go out after a delay, so this first lets one pending from the previous case go and
    // then takes the baseline.
    const int uploadsBefore = uploadsAfterWait();
    setLives(2);
    setDueIn(c.dueIn);
    Heard heard;
    CheckForFreeLives& l = makeListening(heard);  // creation recounts
    previous = &l;
    EXPECT_EQ(lives(), c.expectLives) << c.name;
    EXPECT_EQ(l.isRunningCountdown(), c.expectCounting) << c.name;
    if (c.expectCounting) {
      EXPECT_EQ(l.timeSpan().count(), c.expectTimeLeft) << c.name;
      // No frame has run since creation, so the one update is the recount's own and not a tick.
      ASSERT_EQ(heard.updates.size(), 1u) << c.name;
      EXPECT_EQ(heard.updates[0], std::make_pair(c.expectTimeLeft, c.expectLives)) << c.name;
      EXPECT_TRUE(heard.finishes.empty()) << c.name;
      EXPECT_EQ(storedDueInSeconds(), c.expectTimeLeft) << c.name << ": the next-life time is stored";
    } else {
      EXPECT_TRUE(heard.updates.empty()) << c.name;
      EXPECT_EQ(heard.finishes, std::vector<int>{c.expectLives}) << c.name;
    }
    EXPECT_EQ(uploadsAfterWait() - uploadsBefore, c.expectUpload ? 1 : 0) << c.name;
  }
}

TEST_F(Lives, CreationStoresFullLivesOnFirstLaunchAndStartsTheScheduler) {
  // A missing key is what marks the first launch; a stored 0 would mean a player without lives.
  ASSERT_FALSE(prefs().hasKey(PPConstants::numLives));
  CheckForFreeLives& l = makeLives();
  EXPECT_EQ(lives(), 5);
  EXPECT_FALSE(l.isRunningCountdown());
  EXPECT_EQ(notifications.initialized, 1);
}

TEST_F(Lives, CountdownTicksOnceASecondAndStoresTheNextLifeTime) {
  setLives(3);
  setDueIn(seconds{10});
  CheckForFreeLives& l = makeLives();
  Heard heard;
  heard.listen(l);
  t.driver.runFor(3.0);
  // `heard` connected after creation and so misses the starting 10; the ticks bring 9, 8 and 7.
  ASSERT_EQ(heard.updates.size(), 3u);
  EXPECT_EQ(heard.updates[0], std::make_pair(std::int64_t{9}, 3));
  EXPECT_EQ(heard.updates[2], std::make_pair(std::int64_t{7}, 3));
  EXPECT_EQ(storedDueInSeconds(), 7);
}

TEST_F(Lives, AtALowFrameRateTheCountdownKeepsToTheClock) {
  setLives(3);
  setDueIn(seconds{100});
  CheckForFreeLives& l = makeLives();
  Heard heard;
  heard.listen(l);
  // 0.7 s frames: a tick at 1.4 s, 2.8 s, 4.2 s, each telling the clock's time left.
  for (int i = 0; i < 6; ++i) t.driver.step(0.7f);
  EXPECT_EQ(heard.updates.size(), 3u);
  // Taking one second off per tick would give 97 after three ticks. 96 shows that each tick works
  // out the time left from the clock.
  EXPECT_EQ(l.timeSpan().count(), 96) << "95.8 s left, to the nearest second";
  EXPECT_EQ(storedDueInSeconds(), 96) << "the due time stays where it was";
}

// A desktop suspend or a stopped process runs no frames while the wall clock
// goes on; the lives earned meanwhile count from the stored due time.
TEST_F(Lives, TimeWithoutFramesCountsFromTheStoredDueTime) {
  const struct {
    const char* name;
    int lives;
    seconds gap;
    int expectLives;
    bool expectCounting;
    std::int64_t expectTimeLeft;
  } cases[] = {
      {"2 h", 3, hours{2}, 5, false, 0},
      // Due 2103 s before: the due life and one more; 1800 - 303 s to the next.
      {"45 min", 2, minutes{45}, 4, true, 1497},
      {"5 min", 2, minutes{5}, 2, true, 600 - 304},
  };
  CheckForFreeLives* previous = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nextCase(previous);
    setLives(c.lives);
    setDueIn(minutes{10});
    Heard heard;
    CheckForFreeLives& l = makeListening(heard);
    previous = &l;
    t.driver.runFor(3.0);
    t.clock->advance(c.gap);  // no frames
    // Gives the service about a second of frames, enough for a tick that notices the gap.
    t.driver.stepFrames(60);
    EXPECT_EQ(lives(), c.expectLives);
    EXPECT_EQ(l.isRunningCountdown(), c.expectCounting);
    if (c.expectCounting) {
      EXPECT_EQ(l.timeSpan().count(), c.expectTimeLeft);
      // The time span dates from the last tick and the stored time is measured against the clock
      // now, so the two may differ by up to a second.
      EXPECT_NEAR(static_cast<double>(storedDueInSeconds()), static_cast<double>(c.expectTimeLeft), 1.0);
    } else {
      EXPECT_EQ(heard.finishes.back(), 5);
    }
  }
}

TEST_F(Lives, ASleepingLoopWakesForTheLifeOrForEachSecondShown) {
  setLives(4);
  setDueIn(seconds{30});
  CheckForFreeLives& l = makeLives();
  // The desktop loop, which sleeps while nothing is due; the wall clock follows its frames.
  engine::testing::FakeLoopHost host;
  engine::MainLoop loop(rt(), host);
  // The loop has its own host time. Advancing the wall clock by each frame's length keeps the due
  // time and the loop's sleep in agreement.
  engine::ScopedConnection wall = rt().onPhase(
      engine::FramePhase::Input, [&](float dt) { t.clock->advance(duration<double>(dt)); }, -2000);
  auto framesIn = [&](double s) {
    const auto before = loop.frames();
    // The small margin keeps rounding in the summed frame times from costing one more frame.
    const double end = host.t + s - 1e-9;
    while (host.t < end) loop.frame();
    return static_cast<int>(loop.frames() - before);
  };
  // Stops half a second before the life is due at 30 s; the next second takes the loop past it.
  int frames = framesIn(29.5);
  EXPECT_EQ(lives(), 4);
  frames += framesIn(1);
  EXPECT_EQ(lives(), 5) << "the life came on time";
  EXPECT_LE(frames, 8) << "no one shows the countdown: the loop slept until the life";

  // The count was at the cap with no countdown, so this starts a fresh wait of 1800 s for the
  // listener to hear.
  l.RemoveLife();
  Heard heard;
  heard.listen(l);
  frames = framesIn(10);
  EXPECT_GE(heard.updates.size(), 9u) << "a listener hears every second";
  EXPECT_LE(frames, 25) << "a frame or two a second";
  EXPECT_EQ(heard.updates.back().first, l.timeSpan().count());
  EXPECT_NEAR(static_cast<double>(l.timeSpan().count()), 1800 - 10, 1);
}

// Two ticks bring a wait of 2 s to zero. With 4 lives the new one reaches the cap and the
// countdown finishes; with 3 it starts again at the full 1800 s, and listeners hear that together
// with the new count.
TEST_F(Lives, ReachingZeroAddsALifeThenStopsAtTheCapOrCountsAgain) {
  const struct {
    int lives;
    int expectLives;
    bool expectCounting;
  } cases[] = {{4, 5, false}, {3, 4, true}};
  CheckForFreeLives* previous = nullptr;
  for (const auto& c : cases) {
    nextCase(previous);
    setLives(c.lives);
    setDueIn(seconds{2});
    CheckForFreeLives& l = makeLives();
    previous = &l;
    Heard heard;
    heard.listen(l);
    t.driver.runFor(2.0);
    EXPECT_EQ(lives(), c.expectLives) << c.lives;
    EXPECT_EQ(l.isRunningCountdown(), c.expectCounting) << c.lives;
    if (c.expectCounting) {
      EXPECT_EQ(l.timeSpan().count(), 1800) << c.lives;
      EXPECT_EQ(heard.updates.back(), std::make_pair(std::int64_t{1800}, c.expectLives)) << c.lives;
      EXPECT_EQ(storedDueInSeconds(), 1800) << c.lives;
    } else {
      EXPECT_EQ(heard.finishes.back(), 5) << c.lives;
    }
  }
}

TEST_F(Lives, AFullCountdownRegeneratesToTheCapAndNoFurther) {
  setLives(3);
  CheckForFreeLives& l = makeLives();  // no next-life time stored: a fresh wait starts
  EXPECT_TRUE(l.isRunningCountdown());
  EXPECT_EQ(l.timeSpan().count(), 1800);
  // Two full waits take 3 lives to 5. The 5 s on top would show a countdown that went on at the
  // cap.
  t.driver.runFor(2 * 1800 + 5);
  EXPECT_EQ(lives(), 5);
  EXPECT_FALSE(l.isRunningCountdown());
  l.AddLife();
  EXPECT_EQ(lives(), 5) << "the cap";
}

TEST_F(Lives, RemoveLifeStartsTheCountdownAndStopsAtZero) {
  setLives(1);
  setDueIn(seconds{600});
  CheckForFreeLives& l = makeLives();
  l.RemoveLife();
  EXPECT_EQ(lives(), 0);
  l.RemoveLife();
  EXPECT_EQ(lives(), 0) << "losing a level with 0 lives keeps 0";
  EXPECT_EQ(l.timeSpan().count(), 600) << "a running countdown goes on";
  EXPECT_FALSE(LivesSystem::CanPlay());

  // Writing the pref does not tell the service, so CheckLives() must follow for it to stop the
  // running countdown.
  setLives(5);
  l.CheckLives();
  EXPECT_FALSE(l.isRunningCountdown());
  l.RemoveLife();
  EXPECT_EQ(lives(), 4);
  EXPECT_TRUE(l.isRunningCountdown());
  EXPECT_EQ(l.timeSpan().count(), 1800);
}

TEST_F(Lives, SubscribingTellsTheCountdownBelowTheCapAndFinishAtIt) {
  setLives(5);
  CheckForFreeLives& l = makeLives();
  std::vector<std::string> heard;
  auto sub = l.Subscribe(
      [&](Seconds s, int n) { heard.push_back("update " + std::to_string(s.count()) + " " + std::to_string(n)); },
      [&](int n) { heard.push_back("finish " + std::to_string(n)); });
  EXPECT_EQ(heard, std::vector<std::string>{"finish 5"});
  l.RemoveLife();
  heard.clear();
  // The second subscriber's callbacks are empty, so the entry checked next was heard by the first
  // one: Subscribe() sends the state to all listeners.
  auto sub2 = l.Subscribe([](Seconds, int) {}, [](int) {});
  EXPECT_EQ(heard, std::vector<std::string>{"update 1800 4"}) << "every subscriber hears it";
  l.Unsubscribe(sub);
  heard.clear();
  // A tick falls within this second, so an empty list shows that the first subscriber is really
  // gone.
  t.driver.runFor(1.0);
  EXPECT_TRUE(heard.empty());
}

TEST_F(Lives, ResumeRecountsAndPauseDoesNothing) {
  setLives(2);
  setDueIn(minutes{5});
  CheckForFreeLives& l = makeLives();
  rt().setPaused(true);
  t.clock->advance(minutes{40});  // away: no frames run
  EXPECT_EQ(lives(), 2);
  // The recount happens inside this call; no frame is stepped before the checks.
  rt().setPaused(false);
  EXPECT_EQ(lives(), 4) << "35 min past due: the due life and the one 30 min later";
  // 35 min past due is 5 min into the wait after the second life, so 1500 s are left.
  EXPECT_EQ(l.timeSpan().count(), 1800 - 5 * 60);
}

TEST_F(Lives, QuittingDuringALevelCostsALifeUnlessUnlimited) {
  const struct {
    const char* name;
    bool inLevel;
    bool unlimited;
    int expectLives;
  } cases[] = {
      {"quit in a level", true, false, 3},
      {"quit elsewhere", false, false, 4},
      {"quit in a level with unlimited lives", true, true, 4},
  };
  for (const auto& c : cases) {
    // Each case needs a runtime of its own, because shutting it down is the quit under test. The
    // prefs are reached without it, so the count can still be read afterwards.
    auto tr = std::make_unique<engine::testing::TestRuntime>();
    tr->runtime.provide<ISaveUploader>(uploader);
    tr->runtime.provide<ILivesNotifications>(notifications);
    prefs().setInt(PPConstants::numLives, 4);
    if (c.unlimited) PPLivesData::setUnlimitedLifeEndTime(3600);
    // An object of this name is all that tells the service a level is being played.
    if (c.inLevel) tr->runtime.createObject("GameScreen");
    economy_scenes::addLivesService(tr->runtime, config);
    tr->driver.step();
    tr->runtime.shutdown();
    EXPECT_EQ(prefs().getInt(PPConstants::numLives), c.expectLives) << c.name;
  }
}

TEST_F(Lives, LivesEarnedDuringUnlimitedLivesAreKept) {
  setLives(0);
  setUnlimitedFor(3 * 3600);
  CheckForFreeLives& l = makeLives();
  ASSERT_TRUE(l.isRunningCountdown());
  EXPECT_TRUE(LivesSystem::CanPlay()) << "0 lives, but unlimited ones";
  l.RemoveLife();
  EXPECT_EQ(lives(), 0) << "a lost level costs nothing";
  // No due time was stored, so creation started a full wait; half a second more than that earns
  // exactly one life.
  t.driver.runFor(1800.5);
  EXPECT_EQ(lives(), 1) << "the countdown's life is stored";
  EXPECT_EQ(l.timeSpan().count(), 1800);

  // Away for an hour while unlimited lives last: the recount keeps what was earned.
  rt().setPaused(true);
  t.clock->advance(minutes{60});
  rt().setPaused(false);
  // 60 min hold two more waits, so 1 life becomes 3.
  EXPECT_EQ(lives(), 3);

  // When they end, the player has those lives.
  t.clock->advance(hours{2});
  // About 3.5 h have passed since the 3 h of unlimited lives began. The last 2 h would earn four
  // lives on top of 3, and the cap makes that 5.
  ASSERT_FALSE(PPLivesData::isUnlimitedLifeActive());
  l.CheckLives();
  EXPECT_EQ(lives(), 5);
  l.RemoveLife();
  EXPECT_EQ(lives(), 4) << "lives count again";
}

TEST_F(Lives, AGiftDuringUnlimitedLivesIsKept) {
  setLives(2);
  setDueIn(minutes{10});
  setUnlimitedFor(600);
  CheckForFreeLives& l = makeLives();
  l.AddLife();
  EXPECT_EQ(lives(), 3);
  // Creation with a due time still ahead sends no upload, so this one comes from AddLife().
  EXPECT_EQ(uploadsAfterWait(), 1);
}

// A refill costs 120 gold or 60 ad coins: 200 - 120 leaves 80 gold, 100 - 60 leaves 40 ad coins,
// and the other balance stays as it was.
TEST_F(Lives, RefillPaysWithTheChosenCoinsAndStopsTheCountdown) {
  const struct {
    bool gold;
    int expectGold, expectAd;
  } cases[] = {{true, 80, 100}, {false, 200, 40}};
  CheckForFreeLives* previous = nullptr;
  for (const auto& c : cases) {
    nextCase(previous);
    setLives(0);
    setCoins(200, 100);
    CheckForFreeLives& l = makeLives();
    previous = &l;
    Heard heard;
    heard.listen(l);
    l.RefillLives(c.gold);
    EXPECT_EQ(lives(), 5);
    EXPECT_EQ(CoinsSystem::gold(), c.expectGold);
    EXPECT_EQ(CoinsSystem::ad(), c.expectAd);
    EXPECT_FALSE(l.isRunningCountdown());
    EXPECT_EQ(heard.finishes, std::vector<int>{5});
  }
}

// A due time 20 years ahead is cut to one full wait. The shorter time is stored as well, so a
// later recount does not meet the far one again.
TEST_F(Lives, AFarFutureNextLifeTimeWaitsOneLife) {
  setLives(1);
  PPLivesData::setNextLifeInstant(now() + hours{24 * 365 * 20});
  CheckForFreeLives& l = makeLives();
  EXPECT_EQ(l.timeSpan().count(), 1800);
  EXPECT_EQ(storedDueInSeconds(), 1800);
}

TEST_F(Lives, ADueTimeUnderASecondAheadGivesTheLifeAtTheNextTick) {
  setLives(3);
  // Moves the clock to a whole second first, so that the 400 ms stored next are exact and round to
  // a time span of 0.
  setDueIn(seconds{0});
  PPLivesData::setNextLifeInstant(now() + milliseconds{400});
  CheckForFreeLives& l = makeLives();
  ASSERT_EQ(l.timeSpan().count(), 0);
  t.driver.runFor(1.0);
  EXPECT_EQ(lives(), 4) << "the countdown does not run on below zero";
  EXPECT_EQ(l.timeSpan().count(), 1800);
}

TEST_F(Lives, AChangeOfLocalTimeNeitherGivesNorTakesALife) {
  setLives(2);
  setDueIn(minutes{10});
  // Shifts local time alone and leaves UTC as it was. The due time is an instant, so the 600 s
  // must not change by the hour.
  t.clock->setLocalOffset(hours{1});  // daylight-saving time begins while away
  CheckForFreeLives& l = makeLives();
  EXPECT_EQ(lives(), 2);
  EXPECT_EQ(l.timeSpan().count(), 600);
}

// Works on the stored count without a service. AddLife() leaves 7 alone instead of lowering it to
// 5, RemoveLife() takes one as usual, but Refill() sets the count to the cap even from above.
TEST_F(Lives, AddingALifeNeverCutsACountAboveTheCap) {
  setLives(7);
  LivesSystem::AddLife(config);
  EXPECT_EQ(lives(), 7);
  LivesSystem::RemoveLife(config);
  EXPECT_EQ(lives(), 6);
  LivesSystem::Refill(config);
  EXPECT_EQ(lives(), 5);
}

// Unlike a missing due time, which starts a fresh wait, unreadable text is taken as long past, so
// the recount fills 1 life up to the cap.
TEST_F(Lives, UnreadableNextLifeTextCountsAsDue) {
  setLives(1);
  prefs().setString(PPConstants::nextLifeTime, "garbage");
  makeLives();
  EXPECT_EQ(lives(), 5) << "the absent value is in the past";
}

}  // namespace
