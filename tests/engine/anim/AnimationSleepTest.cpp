// Animations on the desktop loop, which sleeps while nothing is due: what
// moves keeps the frame rate, what holds a pose lets it sleep, and ends,
// queued starts and loop passes still come on time.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/Clips.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/MainLoop.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/FakeLoopHost.h"

namespace {

using namespace engine;

struct SleepingLoop {
  Runtime rt;
  engine::testing::FakeLoopHost host;
  MainLoop loop{rt, host};
  int framesIn(double seconds) {
    const auto before = loop.frames();
    const double end = host.t + seconds - 1e-9;
    while (host.t < end) loop.frame();
    return static_cast<int>(loop.frames() - before);
  }
};

AnimClip wait(std::string name, float seconds) { return {std::move(name), seconds, false, {}}; }

TEST(AnimationSleep, AnimatorStatesAskForTheFramesTheyNeed) {
  struct Case {
    const char* name;
    AnimClip clip;
    int minFrames, maxFrames;  // in 3 s
  };
  const Case cases[] = {
      {"a looping pulse moves every frame", clips::scalePulse("Idle", 0.5f, 1.2f, true), 165, 186},
      // Asleep but for the wake the measuring window itself causes.
      {"a looping held pose needs no frame", clips::rest("Idle"), 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SleepingLoop l;
    auto& a = l.rt.createObject("a").addComponent<Animator>();
    a.addState(c.clip);
    l.framesIn(1);
    const int frames = l.framesIn(3);
    EXPECT_GE(frames, c.minFrames);
    EXPECT_LE(frames, c.maxFrames);
  }
}

TEST(AnimationSleep, AnAnimatorStateThatOnlyTakesTimeEndsOnTimeAndATriggerIsTakenAtOnce) {
  SleepingLoop l;
  auto& a = l.rt.createObject("a").addComponent<Animator>();
  a.addState(clips::rest("Idle"));
  a.addState(wait("Cooking", 2.f));
  std::vector<double> finishedAt;
  ScopedConnection c = a.stateFinished.connect([&](const std::string&) { finishedAt.push_back(l.host.t); });
  l.framesIn(2);            // asleep in Idle
  a.setTrigger("Cooking");  // from outside any frame, as a reply or an input handler would
  const double set = l.host.t;
  l.loop.frame();
  EXPECT_EQ(a.currentState(), "Cooking");
  EXPECT_LE(l.host.t - set, 1.0 / 30) << "taken in the next frame, not at the next wake";
  EXPECT_LE(l.framesIn(4), 6) << "waiting for the end sleeps";
  ASSERT_EQ(finishedAt.size(), 1u);
  EXPECT_NEAR(finishedAt[0] - set, 2.0, 1.0 / 30);
  EXPECT_EQ(a.currentState(), "Idle");
}

TEST(AnimationSleep, SkeletonTracksWakeTheLoopForTheirEndsStartsAndPasses) {
  SleepingLoop l;
  auto& s = l.rt.createObject("chef").addComponent<SkeletonAnimation>();
  s.addClip(clips::rest("idle", 1.f));
  s.addClip(clips::rest("lookingUp", 1.5f));
  std::vector<std::string> events;
  auto record = [&](const std::shared_ptr<TrackEntry>& e) {
    ASSERT_TRUE(e);
    const std::string n = e->name;
    e->onStart = [&, n] { events.push_back(fmt::format("start {} {:.1f}", n, l.host.t)); };
    e->onComplete = [&, n] { events.push_back(fmt::format("complete {} {:.1f}", n, l.host.t)); };
  };
  l.loop.frame();
  record(s.setAnimation(0, "lookingUp", false));
  record(s.addAnimation(0, "idle", true, 3.f));
  const int frames = l.framesIn(5.6);
  const std::vector<std::string> expected = {"complete lookingUp 1.5", "start idle 3.0", "complete idle 4.0",
                                             "complete idle 5.0"};
  EXPECT_EQ(events, expected);
  EXPECT_LE(frames, 16) << "a frame or two at each event, asleep between";

  // A moving clip, started by a tap, keeps the frame rate while it plays.
  s.addClip(clips::scalePulse("shooting", 1.f, 1.1f));
  l.host.events = {l.host.t + 1};
  ScopedConnection tap = l.rt.onPhase(FramePhase::Input, [&](float) {
    if (!l.host.take()) return;
    s.setAnimation(0, "shooting", false);
  });
  l.framesIn(1);
  EXPECT_GE(l.framesIn(0.9), 50);
}

TEST(AnimationSleep, WhatTheWakingFrameStartsStartsFromItsBeginning) {
  // Ten minutes asleep, then a tap starts an animator state, a skeleton
  // entry and particles: none of them is ten minutes (or one) in.
  SleepingLoop l;
  auto& obj = l.rt.createObject("button");
  auto& a = obj.addComponent<Animator>();
  a.addState(clips::rest("Idle"));
  a.addState(clips::scalePulse("Pressed", 0.5f, 1.2f));
  auto& s = obj.addComponent<SkeletonAnimation>();
  s.addClip(clips::scalePulse("tap", 0.5f, 1.1f));
  auto& p = l.rt.createObject("sparks").addComponent<ParticleSystem>();
  p.playOnAwake = false;
  p.looping = false;
  p.startLifetime = FloatRange{0.5f};
  p.rateOverTime = 0;
  p.bursts = {{0.f, 5}};
  std::shared_ptr<TrackEntry> entry;
  l.host.events = {600};
  ScopedConnection tap = l.rt.onPhase(FramePhase::Input, [&](float) {
    if (l.host.t < 600 || entry) return;
    a.play("Pressed");
    entry = s.setAnimation(0, "tap", false);
    p.play();
  });
  while (!entry && l.host.t < 700) l.loop.frame();
  ASSERT_TRUE(entry);
  EXPECT_EQ(a.currentState(), "Pressed");
  EXPECT_LT(a.stateTime(), 0.05f);
  EXPECT_LT(entry->trackTime, 0.05f);
  EXPECT_FALSE(entry->completed);
  l.loop.frame();
  EXPECT_FALSE(p.particles().empty()) << "the burst is out and alive";
}

}  // namespace
