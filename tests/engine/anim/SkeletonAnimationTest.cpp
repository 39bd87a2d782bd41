/*
 * Checks how SkeletonAnimation runs a queue of clips on numbered tracks. setAnimation() starts a
 * clip at once and addAnimation() queues one with a delay; stepping the runtime then moves track
 * time on, switches entries and fires the callbacks held by the returned entries. The tests
 * compare the current clip, its track time and the order of callbacks against times worked out
 * from the clip lengths.
 */
#include <gtest/gtest.h>

#include "engine/anim/Clips.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/testing/FrameDriver.h"

namespace {

using namespace engine;

struct SkeletonFixture : ::testing::Test {
  engine::testing::TestRuntime t;
  GameObject& obj = t.runtime.createObject("Chef");
  SkeletonAnimation* skel = nullptr;
  std::vector<std::string> events;

  void SetUp() override {
    skel = &obj.addComponent<SkeletonAnimation>();
    skel->addClip(clips::rest("idle", 1.0f));
    skel->addClip(clips::scalePulse("shooting", 0.5f, 1.2f));
    skel->addClip(clips::rest("lookingUp", 0.75f));
    skel->addClip(clips::rest("transition", 0.25f));
  }
  // Takes the shared entry that setAnimation() or addAnimation() returns. The name is copied into
  // the callbacks; capturing e itself would make the entry own a reference to itself and keep it
  // alive.
  void record(const std::shared_ptr<TrackEntry>& e) {
    ASSERT_TRUE(e);
    std::string n = e->name;
    e->onStart = [this, n] { events.push_back("start " + n); };
    e->onComplete = [this, n] { events.push_back("complete " + n); };
    e->onEnd = [this, n] { events.push_back("end " + n); };
  }
  // 0.125 is exact in binary, as are the clip lengths, so summed steps land precisely on the
  // switch times and the leftovers can be compared closely.
  void steps(int n, float dt = 0.125f) {
    for (int i = 0; i < n; ++i) t.driver.step(dt);
  }
};

using Skeleton = SkeletonFixture;

TEST_F(Skeleton, QueuedEntryDelayIsCountedFromThePreviousStart) {
  struct Case {
    float delay;
    float startsAt;  // seconds after "shooting" started
  } cases[] = {
      {0.5f, 0.5f},     // the clip's duration: when it ends
      {0.f, 0.5f},      // not positive: its end plus the delay
      {-0.25f, 0.25f},  // before its end
      {0.25f, 0.25f},   // positive: cuts it short
      {1.f, 1.f},       // holds its last frame for a while first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay));
    // Replaces whatever the previous case left on the track, so each delay is measured from a
    // fresh start.
    skel->setAnimation(0, "shooting", false);
    skel->addAnimation(0, "lookingUp", false, c.delay);
    float elapsed = 0;
    // The 3 s limit keeps a switch that does not come from hanging the test; the longest case
    // needs eight steps (1 s). For a delay of -0.25 the switch is due at 0.5 - 0.25 = 0.25 s, the
    // second step.
    while (skel->current(0) == "shooting" && elapsed < 3) {
      t.driver.step(0.125f);
      elapsed += 0.125f;
    }
    EXPECT_FLOAT_EQ(elapsed, c.startsAt);
    // The leftover of the switching step went to the new entry (steps land on the switch here).
    EXPECT_FLOAT_EQ(skel->currentEntry(0)->trackTime, 0.f);
  }
}

// The queued entry is due at 0.25 s, so a frame of 0.375 s leaves 0.125 s for it. Dropping that
// remainder would make chained clips drift later with every switch.
TEST_F(Skeleton, LeftoverTimeOfTheSwitchingFrameCarriesOver) {
  skel->setAnimation(0, "transition", false);
  skel->addAnimation(0, "idle", true, skel->clipDuration("transition"));
  t.driver.step(0.375f);
  EXPECT_EQ(skel->current(0), "idle");
  EXPECT_FLOAT_EQ(skel->currentEntry(0)->trackTime, 0.125f);
}

TEST_F(Skeleton, CallbacksInOrderAcrossAQueue) {
  record(skel->setAnimation(0, "shooting", false));
  record(skel->addAnimation(0, "lookingUp", false, 0.5f));
  steps(4);  // 0.5 s: shooting completes and hands over in the same step
  // (The first entry started inside setAnimation, before its onStart was set.)
  EXPECT_EQ(events, (std::vector<std::string>{"complete shooting", "end shooting", "start lookingUp"}));
  events.clear();
  // 1.25 s is well past the 0.75 s clip. With nothing queued behind it the entry completes but
  // does not end: it stays current while isPlaying() turns false.
  steps(10);
  EXPECT_EQ(events, (std::vector<std::string>{"complete lookingUp"}));  // once, then holds
  EXPECT_EQ(skel->current(0), "lookingUp");
  EXPECT_FALSE(skel->isPlaying(0, "lookingUp"));
}

// 2.125 s over a 0.5 s clip is 4.25 passes, so the fifth has not completed yet.
TEST_F(Skeleton, LoopingEntryCompletesEveryPass) {
  auto e = skel->setAnimation(0, "shooting", true);
  int completions = 0;
  e->onComplete = [&] { ++completions; };
  steps(17);  // 2.125 s = four full passes
  EXPECT_EQ(completions, 4);
  EXPECT_TRUE(skel->isPlaying(0, "shooting"));
}

// An entry replaced partway, here after 0.125 of 0.5 s, gets its end callback but no complete. The
// queue goes with it.
TEST_F(Skeleton, SetAnimationReplacesAndDropsTheQueue) {
  record(skel->setAnimation(0, "shooting", false));
  skel->addAnimation(0, "lookingUp", false, 0);
  skel->addAnimation(0, "idle", true, 0);
  EXPECT_EQ(skel->queuedCount(0), 2u);
  steps(1);
  events.clear();
  skel->setAnimation(0, "idle", true);
  EXPECT_EQ(events, (std::vector<std::string>{"end shooting"}));
  EXPECT_EQ(skel->queuedCount(0), 0u);
  steps(20);
  EXPECT_EQ(skel->current(0), "idle");
}

TEST_F(Skeleton, ChainOfQueuedEntriesRunsInOrder) {
  skel->setAnimation(0, "transition", false);
  skel->addAnimation(0, "shooting", false, 0);   // at 0.25
  skel->addAnimation(0, "lookingUp", false, 0);  // at 0.75
  skel->addAnimation(0, "idle", true, 0);        // at 1.5
  std::vector<std::pair<float, std::string>> expect = {
      {0.25f, "shooting"}, {0.75f, "lookingUp"}, {1.5f, "idle"}, {4.f, "idle"}};
  float now = 0;
  for (auto& [at, name] : expect) {
    while (now < at) {
      t.driver.step(0.125f);
      now += 0.125f;
    }
    EXPECT_EQ(skel->current(0), name) << "at " << at;
  }
  // One big frame crosses several switches at once.
  skel->setAnimation(0, "transition", false);
  skel->addAnimation(0, "shooting", false, 0);
  skel->addAnimation(0, "lookingUp", false, 0);
  // 1 s covers the 0.25 s and 0.5 s clips and leaves 0.25 s in the third, so one update has to
  // keep switching until its time is used up.
  t.driver.step(1.0f);
  EXPECT_EQ(skel->current(0), "lookingUp");
  EXPECT_FLOAT_EQ(skel->currentEntry(0)->trackTime, 0.25f);
}

TEST_F(Skeleton, TimeScaleAndTracksAreIndependent) {
  skel->timeScale = 2;
  skel->setAnimation(0, "shooting", false);
  skel->addAnimation(0, "idle", true, 0);
  skel->setAnimation(1, "lookingUp", true);
  t.driver.step(0.25f);
  EXPECT_EQ(skel->current(0), "idle");  // 0.25 s of game time is 0.5 s of track time
  EXPECT_EQ(skel->current(1), "lookingUp");
  // A scale of 0 freezes the tracks: track 1 stays at the 0.5 s it had reached, however long the
  // frame.
  skel->timeScale = 0;
  t.driver.step(1.0f);
  EXPECT_FLOAT_EQ(skel->currentEntry(1)->trackTime, 0.5f);
  skel->clearTrack(1);
  EXPECT_EQ(skel->current(1), "");
}

// With no entry before it, the delay runs from the call. Nothing is current until 0.25 s have
// passed; the second step reaches 0.375 s and hands over 0.125 s.
TEST_F(Skeleton, AddOnAnEmptyTrackWaitsForItsDelay) {
  skel->addAnimation(2, "shooting", false, 0.25f);
  EXPECT_EQ(skel->current(2), "");
  EXPECT_EQ(skel->queuedCount(2), 1u);
  t.driver.step(0.125f);
  EXPECT_EQ(skel->current(2), "");
  t.driver.step(0.25f);
  EXPECT_EQ(skel->current(2), "shooting");
  EXPECT_FLOAT_EQ(skel->currentEntry(2)->trackTime, 0.125f);
}

// An unknown clip gives a null entry and leaves the track empty, so callers must check the result
// before setting callbacks on it. Its duration reads as 0.
TEST_F(Skeleton, UnknownClipsAndDurations) {
  log::Capture cap;
  EXPECT_FLOAT_EQ(skel->clipDuration("shooting"), 0.5f);
  EXPECT_EQ(skel->clipDuration("nope"), 0.f);
  EXPECT_EQ(skel->setAnimation(0, "nope", true), nullptr);
  EXPECT_EQ(skel->addAnimation(0, "nope", true, 0), nullptr);
  EXPECT_EQ(skel->current(0), "");
  EXPECT_TRUE(cap.contains("no animation \"nope\""));
}

// The callback removes the entry whose completion is being handled, in the middle of the update.
// The update must cope with that and must not go on to start the queued idle, which was due at the
// same moment.
TEST_F(Skeleton, CallbackMayClearItsOwnTrack) {
  auto e = skel->setAnimation(0, "shooting", false);
  e->onComplete = [this] { skel->clearTrack(0); };
  skel->addAnimation(0, "idle", true, 0);
  steps(6);
  EXPECT_EQ(skel->current(0), "");
}

// The pulse multiplies the object's own scale: 2 * 1.5 = 3 halfway through, and back to 2, not 1,
// at the end.
TEST_F(Skeleton, ClipIsAppliedAroundTheRestPose) {
  obj.transform().localScale = {2, 2, 1};
  auto& other = t.runtime.createObject("Big");
  other.transform().localScale = {2, 2, 1};
  auto& s = other.addComponent<SkeletonAnimation>();
  s.addClip(clips::scalePulse("pulse", 1.f, 1.5f));
  s.setAnimation(0, "pulse", false);
  t.driver.step(0.5f);
  EXPECT_NEAR(other.transform().localScale.x, 3.f, 1e-4f);
  t.driver.step(0.5f);
  EXPECT_NEAR(other.transform().localScale.x, 2.f, 1e-4f);
}

}  // namespace
