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
  MainLoop loop{rt, host};
  int ticks = 0;
  ScopedConnection inputHook;
  Loop() {
    inputHook = rt.onPhase(FramePhase::Input, [this](float) {
      auto& in = rt.service<Input>();
      in.beginFrame();
      if (host.take() > 0) in.keyDown(Key::Space);
      host.t += tickCost;
      ++ticks;
    });
    rt.service<Input>();
  }
  /// Runs frames until `pred` holds or the host clock passes `seconds`.
  template <class Pred>
  bool runUntil(Pred pred, double seconds) {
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
  double firedAt = -1;
  double gameTimeAtFire = -1;
  engine::testing::FakeLoopHost* host = nullptr;
  float seconds = 2;

 protected:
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
    EXPECT_LT(l.ticks, 12 + static_cast<int>(seconds)) << "idle frames were skipped, not ticked at 60 fps";
  }
}

TEST(MainLoop, StillSceneSleepsAtMostASecondAtATime) {
  Loop l;
  l.rt.createObject("still");
  l.runFor(10);
  EXPECT_LE(l.ticks, 14) << "about one frame a second";
  ASSERT_FALSE(l.host.waits.empty());
  for (double w : l.host.waits) EXPECT_LE(w, MainLoop::kMaxIdleSeconds + 1e-9);
}

TEST(MainLoop, TweensAndSteadyFramesKeepTheFrameRate) {
  Loop l;
  auto& obj = l.rt.createObject("mover");
  tween::moveBy(obj.transform(), {1, 0, 0}, 1.0f);
  l.runFor(0.9);
  EXPECT_GE(l.ticks, 50) << "a running tween ticks every frame";
  l.runFor(2);  // the tween is over: back to sleep
  const int afterTween = l.ticks;
  l.runFor(2);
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

TEST(MainLoop, InputWakesTheLoopAtOnce) {
  Loop l;
  l.runFor(1.2);
  l.host.events = {3.5};
  int seen = 0;
  double seenAt = -1;
  ScopedConnection c = l.rt.onPhase(FramePhase::LateUpdate, [&](float) {
    if (seen == 0 && l.rt.service<Input>().keyDownThisFrame(Key::Space)) {
      ++seen;
      seenAt = l.host.t;
    }
  });
  ASSERT_TRUE(l.runUntil([&] { return seen > 0; }, 6));
  EXPECT_NEAR(seenAt, 3.5, 0.01);
}

TEST(MainLoop, WorkPostedFromAnotherThreadIsDue) {
  Loop l;
  l.runFor(1.5);
  bool ran = false;
  bool woke = false;
  l.rt.dispatcher().setWakeHook([&] { woke = true; });
  std::thread([&] { l.rt.dispatcher().post([&] { ran = true; }); }).join();
  EXPECT_TRUE(woke);
  EXPECT_EQ(l.rt.secondsUntilDue(), 0);
  l.loop.frame();
  EXPECT_TRUE(ran);
}

TEST(MainLoop, DueTimesOfTheRuntime) {
  Runtime rt;
  auto& obj = rt.createObject("o");
  rt.tick(1.f / 60);
  rt.tick(1.f / 60);
  EXPECT_GE(rt.secondsUntilDue(), Service::kNever) << "nothing scheduled";
  auto& w = obj.addComponent<Waiter>();
  EXPECT_EQ(rt.secondsUntilDue(), 0) << "a component waits to start";
  rt.tick(1.f / 60);  // starts: the call is due in 2 s
  EXPECT_NEAR(rt.secondsUntilDue(), 2.0, 1e-4);
  rt.destroy(rt.createObject("later"), 0.5f);
  EXPECT_NEAR(rt.secondsUntilDue(), 0.5, 1e-4);
  rt.requestFrame();
  EXPECT_EQ(rt.secondsUntilDue(), 0);
  rt.tick(1.f / 60);
  EXPECT_GT(rt.secondsUntilDue(), 0.4) << "a request lasts one frame";
  (void)w;
}

}  // namespace
