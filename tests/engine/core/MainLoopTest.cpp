// The main loop's pacing on a fake clock: it sleeps while nothing is due,
// wakes for events and due times, and keeps game time exact.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/input/Input.h"
#include "engine/testing/FakeLoopHost.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {

/// Each tick costs `tickCost` seconds of host time; scripted events are
/// handed to Input by the frame's Input phase, as the platform pumps them.
struct Loop {
  Runtime rt;
  engine::testing::FakeLoopHost host;
  double tickCost = 0.002;
  // Built from rt and host, so both must be declared above it; inputHook below is destroyed first,
  // while the runtime is still there.
  MainLoop loop{rt, host};
  int ticks = 0;
  ScopedConnection inputHook;
  Loop() {
    // Runs once per ticked frame, so `ticks` counts real frames; a loop.frame() call that only
    // waits does not add to it.
    inputHook = rt.onPhase(FramePhase::Input, [this](float) {
      auto& in = rt.service<Input>();
      in.beginFrame();
      // However many events are taken at once, they become one key press. noteInput() is what
      // tells the loop that input arrived.
      if (host.take() > 0) {
        in.keyDown(Key::Space);
        loop.noteInput();
      }
      host.t += tickCost;
      ++ticks;
    });
    rt.service<Input>();
  }
  /// Runs frames until `pred` holds or the host clock passes `seconds`.
  template <class Pred>
  bool runUntil(Pred pred, double seconds) {
    // `seconds` is a point on the host clock, not a duration. The clock is checked before each
    // frame, so one long wait can carry it far past the limit, and `pred` still gets a look after
    // that frame.
    while (host.t < seconds) {
      loop.frame();
      if (pred()) return true;
    }
    return false;
  }
  void runFor(double seconds) {
    runUntil([] { return false; }, host.t + seconds);
  }
};

class Waiter : public Component {
 public:
  // Negative means not fired yet; the tests wait for it to reach zero or more.
  double firedAt = -1;
  double gameTimeAtFire = -1;
  engine::testing::FakeLoopHost* host = nullptr;
  float seconds = 2;

 protected:
  // The wait counts from start(), which runs in a later tick and not in addComponent(), so
  // `seconds` and `host` can still be set in between.
  void start() override {
    invoke(seconds, [this] {
      firedAt = host->t;
      gameTimeAtFire = runtime().time().time;
    });
  }
};

TEST(MainLoop, ADelayedCallFiresOnTimeWhileTheLoopSleeps) {
  for (float seconds : {2.f, 0.5f, 3.25f}) {
    SCOPED_TRACE(seconds);
    Loop l;
    auto& w = l.rt.createObject("w").addComponent<Waiter>();
    w.host = &l.host;
    w.seconds = seconds;
    ASSERT_TRUE(l.runUntil([&] { return w.firedAt >= 0; }, 10));
    // The call was made in the first frames; it fires within a frame of its time.
    EXPECT_NEAR(w.firedAt, seconds, 1.0 / 60 + 0.01);
    EXPECT_GE(w.gameTimeAtFire + 1e-6, seconds) << "game time reached the wait";
    EXPECT_NEAR(w.gameTimeAtFire, w.firedAt, 0.02) << "game time follows real time across sleeps";
    // For 2 s the limit is 14 frames, where ticking at 60 fps would take about 120.
    EXPECT_LT(l.ticks, 12 + static_cast<int>(seconds)) << "idle frames were skipped, not ticked at 60 fps";
  }
}

TEST(MainLoop, AStillSceneTicksNoFrameUntilSomethingHappens) {
  Loop l;
  l.rt.createObject("still");
  l.host.events = {600};
  // Asks for one second but ends at 600: the clock is still below 1 after two cheap ticks, and the
  // wait that follows runs up to the event.
  l.runFor(1);
  EXPECT_EQ(l.ticks, 2) << "the first frame and the settling one";
  ASSERT_EQ(l.host.waits.size(), 1u);
  EXPECT_DOUBLE_EQ(l.host.t, 600) << "then one wait, which only the event ten minutes later ends";
  // Runs to 601 on the host clock. Three ticks cost only 0.006 s, so the loop has to wait again,
  // this time with no event left.
  l.runFor(1);
  EXPECT_EQ(l.ticks, 5) << "the event's frame (a key press), the one after the input, the settling one";
  ASSERT_EQ(l.host.waits.size(), 2u);
  EXPECT_NEAR(l.host.waits.back(), MainLoop::kLongestWaitSeconds, 0.01) << "nothing due: the longest wait";
}

/// Polls in update() what other code sets outside it, as widgets do.
class Poller : public Component {
 public:
  bool flag = false;
  int seenAtFrame = -1;
  int* ticks = nullptr;

 protected:
  void update(float) override {
    // Keeps the first sighting only, as the number of the frame in which update() saw the flag.
    if (flag && seenAtFrame < 0) seenAtFrame = *ticks;
  }
};

TEST(MainLoop, WhatAFrameChangedIsSeenByUpdateInTheNextFrameBeforeTheLoopSleeps) {
  Loop l;
  auto& p = l.rt.createObject("poller").addComponent<Poller>();
  p.ticks = &l.ticks;
  // Lets the loop settle first, so that the posted work is the only reason for more frames.
  l.runFor(2);
  // Main-thread work that changes state only update() looks at, drained after update().
  l.rt.dispatcher().post([&] { p.flag = true; });
  const int posted = l.ticks;
  l.runFor(5);
  // Frame posted + 1 runs update() and then drains the work; only update() in frame posted + 2 can
  // see the flag.
  EXPECT_EQ(p.seenAtFrame, posted + 2) << "the frame after the one that drained the work";
  EXPECT_LE(l.ticks, posted + 2) << "then it sleeps";
}

/// Counts down whole seconds in update(), asking for a frame at each.
class Countdown : public Component {
 public:
  int left = 5;
  std::vector<double> at;
  engine::testing::FakeLoopHost* host = nullptr;

 protected:
  void update(float dt) override {
    if (left == 0) return;
    acc_ += dt;
    if (acc_ >= 1.0) {
      // Subtracting keeps the overshoot, so errors do not add up: 1.01 leaves 0.01, and the next
      // frame is asked for in 0.99 s.
      acc_ -= 1.0;
      --left;
      at.push_back(host->t);
    }
    // Asked anew in each update for the rest of the current second. Once `left` is 0 nothing is
    // asked for, which lets the loop go back to its longest wait.
    if (left > 0) runtime().requestFrameIn(1.0 - acc_);
  }

 private:
  double acc_ = 0;
};

TEST(MainLoop, AFrameRequestedForLaterWakesTheLoopThen) {
  Loop l;
  // Ticks cost nothing here, so the clock moves only when the loop waits.
  l.tickCost = 0;
  auto& c = l.rt.createObject("countdown").addComponent<Countdown>();
  c.host = &l.host;
  l.runUntil([&] { return c.left == 0; }, 10);
  ASSERT_EQ(c.left, 0);
  for (std::size_t i = 0; i < c.at.size(); ++i) EXPECT_NEAR(c.at[i], 1.0 * static_cast<double>(i + 1), 0.02) << i;
  // Two frames for each of five seconds make ten, which leaves four to spare.
  EXPECT_LE(l.ticks, 14) << "a frame at each second and its settling frame, no more";
  l.loop.frame();
  EXPECT_NEAR(l.host.waits.back(), MainLoop::kLongestWaitSeconds, 0.01) << "the countdown is over: nothing is due";
}

TEST(MainLoop, TweensAndSteadyFramesKeepTheFrameRate) {
  Loop l;
  auto& obj = l.rt.createObject("mover");
  tween::moveBy(obj.transform(), {1, 0, 0}, 1.0f);
  // Stops inside the one-second tween: 0.9 s at 60 frames a second is 54 frames, and 50 are asked
  // for.
  l.runFor(0.9);
  EXPECT_GE(l.ticks, 50) << "a running tween ticks every frame";
  l.runFor(2);  // the tween is over: back to sleep
  const int afterTween = l.ticks;
  l.runFor(2);
  // A loop still at full rate would have ticked about 120 times in these two seconds.
  EXPECT_LE(l.ticks - afterTween, 3);

  SteadyFrames hold = l.rt.holdSteadyFrames();
  EXPECT_TRUE(l.rt.steadyFramesHeld());
  const int before = l.ticks;
  l.runFor(1);
  EXPECT_GE(l.ticks - before, 55) << "held: 60 frames a second with nothing else due";
  hold.release();
  EXPECT_FALSE(l.rt.steadyFramesHeld());
  const int released = l.ticks;
  l.runFor(2);
  EXPECT_LE(l.ticks - released, 3);
}

TEST(MainLoop, AnIdleFrameRateSlowsADecoratingScreenOnceInputRests) {
  Loop l;
  l.tickCost = 0;
  l.rt.setIdleFrameRate(30);
  auto& pulse = l.rt.createObject("pulse");
  // Lasts longer than all the spans measured below, so there is a reason to tick throughout and
  // only the rate changes.
  tween::moveBy(pulse.transform(), {1, 0, 0}, 100.f);  // moves all along
  auto framesIn = [&](double seconds) {
    const int before = l.ticks;
    l.runFor(seconds);
    return l.ticks - before;
  };
  EXPECT_NEAR(framesIn(1), 30, 2) << "no input yet";
  l.host.events = {l.host.t + 0.5};
  // Half a second at 30 gives 15 frames, then the input lifts the other half second to 60, which
  // gives 30.
  EXPECT_NEAR(framesIn(1), 15 + 30, 3) << "the frame rate comes back with the input";
  // The input came 0.5 s before this span began, so its two seconds run out just as the span ends:
  // 1.5 s at 60 is 90 frames.
  EXPECT_NEAR(framesIn(1.5), 90, 3) << "and stays for two seconds after it";
  EXPECT_NEAR(framesIn(2), 60, 3) << "then half again";
  {
    SteadyFrames hold = l.rt.holdSteadyFrames();
    EXPECT_NEAR(framesIn(1), 60, 2) << "steady frames keep the full rate";
  }
  l.rt.registerScene("next", [](Runtime& rt) { rt.createObject("still"); });
  l.rt.loadScene("next");
  // The load needs frames to take effect, so run a few before looking at the rate.
  l.runFor(0.1);
  EXPECT_EQ(l.rt.time().idleFrameRate, 0) << "a scene load sets it back";
}

TEST(MainLoop, InputWakesTheLoopAtOnce) {
  Loop l;
  l.host.events = {3.5};
  int seen = 0;
  double seenAt = -1;
  // LateUpdate comes after the Input phase of the same frame, so the key press is seen in the very
  // frame that woke the loop.
  ScopedConnection c = l.rt.onPhase(FramePhase::LateUpdate, [&](float) {
    if (seen == 0 && l.rt.service<Input>().keyDownThisFrame(Key::Space)) {
      ++seen;
      seenAt = l.host.t;
    }
  });
  ASSERT_TRUE(l.runUntil([&] { return seen > 0; }, 6));
  // The tick cost of 0.002 s is added before LateUpdate reads the clock, hence the small
  // tolerance.
  EXPECT_NEAR(seenAt, 3.5, 0.01);
}

TEST(MainLoop, WorkPostedFromAnotherThreadIsDue) {
  Loop l;
  l.runFor(1.5);
  bool ran = false;
  bool woke = false;
  l.rt.dispatcher().setWakeHook([&] { woke = true; });
  // join() comes before `woke` is read, so the other thread has finished writing it. The work
  // itself runs later, on this thread, in loop.frame().
  std::thread([&] { l.rt.dispatcher().post([&] { ran = true; }); }).join();
  EXPECT_TRUE(woke);
  EXPECT_EQ(l.rt.secondsUntilDue(), 0);
  l.loop.frame();
  EXPECT_TRUE(ran);
}

TEST(MainLoop, DueTimesOfTheRuntime) {
  Runtime rt;
  auto& obj = rt.createObject("o");
  // Two ticks, the first frame and the settling one, leave nothing due.
  rt.tick(1.f / 60);
  rt.tick(1.f / 60);
  EXPECT_GE(rt.secondsUntilDue(), Service::kNever) << "nothing scheduled";
  auto& w = obj.addComponent<Waiter>();
  EXPECT_EQ(rt.secondsUntilDue(), 0) << "a component waits to start";
  rt.tick(1.f / 60);  // starts: the call is due in 2 s
  EXPECT_NEAR(rt.secondsUntilDue(), 2.0, 1e-4);
  rt.destroy(rt.createObject("later"), 0.5f);
  // The nearest due time wins: the destruction in 0.5 s comes before the call in 2 s.
  EXPECT_NEAR(rt.secondsUntilDue(), 0.5, 1e-4);
  rt.requestFrame();
  EXPECT_EQ(rt.secondsUntilDue(), 0);
  rt.tick(1.f / 60);
  // The tick used up the request and 1/60 s, so the destruction is next again, in about 0.483 s.
  EXPECT_GT(rt.secondsUntilDue(), 0.4) << "a request lasts one frame";
  (void)w;
}

}  // namespace
