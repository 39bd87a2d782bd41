/*
 * Plays tween sequences on a frame-driven clock and checks when their steps and callbacks happen
 * and what values they leave. The fixture's linear moves change x and y, so expected values can be
 * worked out by hand, while mark() logs names and times in calls for the checks to read. Time
 * passes just when a test advances the driver, so each test builds its sequence first, then runs
 * frames and compares. The groups cover timing, loops, and control through handles and owners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/FrameDriver.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

using namespace engine;
using namespace engine::tween;

namespace {

// Has to equal the driver's default step, because expectFiredAt() allows a callback to be late by
// less than this.
constexpr double kFrame = 1.0 / 60.0;

struct SequenceFixture : ::testing::Test {
  engine::testing::TestRuntime t;
  Runtime& rt = t.runtime;
  float x = 0, y = 0;
  // Kept in firing order, so the position of an entry shows which of two callbacks in the same
  // frame came first.
  std::vector<std::pair<std::string, double>> calls;

  double now() const { return rt.time().time; }
  // The getter lets the tween read its start value when it begins to play, so a later step
  // continues from where an earlier one left x.
  Tween moveX(float to, float seconds) {
    return tween::to<float>([this] { return x; }, [this](float v) { x = v; }, to, seconds).setEase(Ease::Linear);
  }
  Tween moveY(float to, float seconds) {
    return tween::to<float>([this] { return y; }, [this](float v) { y = v; }, to, seconds).setEase(Ease::Linear);
  }
  // Records the time of the frame in which the callback runs, not the exact moment it was due.
  std::function<void()> mark(std::string name) {
    return [this, name] { calls.emplace_back(name, now()); };
  }
  // Gives the first firing when there are several. The -1 for a name that never fired falls below
  // the lower bound in expectFiredAt().
  double at(const std::string& name) const {
    for (auto& [n, time] : calls)
      if (n == name) return time;
    return -1;
  }
  int count(const std::string& name) const {
    int c = 0;
    for (auto& [n, time] : calls) c += n == name;
    return c;
  }
  /// Fired in the first frame whose time reached `offset`.
  void expectFiredAt(const std::string& name, double offset) {
    // For an offset of 0.3 the accepted times run from 0.3 to just under 0.3167. The small margins
    // absorb rounding and still reject a callback that comes one whole frame late.
    double when = at(name);
    EXPECT_GE(when, offset - 1e-6) << name;
    EXPECT_LT(when, offset + kFrame - 1e-9) << name;
  }
};

using SequenceTiming = SequenceFixture;

TEST_F(SequenceTiming, CallbackAfterAMoveFiresAtTheMovesEndWithTheMoveFinished) {
  float xAtCallback = -1;
  sequence().append(moveX(1, 0.3f)).appendCallback([&] {
    xAtCallback = x;
    calls.emplace_back("cb", now());
  });
  t.driver.runFor(1);
  expectFiredAt("cb", 0.3);
  // An exact comparison: the move must have written its end value before the callback runs.
  EXPECT_EQ(xAtCallback, 1.f);
}

TEST_F(SequenceTiming, LeftoverTimeOfAStepCarriesIntoTheNext) {
  // Steps of 0.25 s at 0.1 s frames: the second move starts mid-frame.
  sequence().append(moveX(1, 0.25f)).append(moveY(1, 1));
  // Three steps make 0.3 s. The first move uses 0.25, and the remaining 0.05 s of the 1 s move
  // puts y at 0.05.
  for (int i = 0; i < 3; ++i) t.driver.step(0.1f);
  EXPECT_EQ(x, 1.f);
  EXPECT_NEAR(y, 0.05f, 1e-4f);
}

TEST_F(SequenceTiming, ManyStepsEndAtTheSumOfTheirDurations) {
  Sequence s = sequence().onComplete(mark("done"));
  for (int i = 0; i < 7; ++i)
    s.append(moveX(static_cast<float>(i), 0.13f)).appendCallback(mark("c" + std::to_string(i)));
  // Callbacks take no time, so the length is 7 × 0.13 = 0.91 s.
  EXPECT_NEAR(s.duration(), 0.91f, 1e-5f);
  t.driver.runFor(2);
  for (int i = 0; i < 7; ++i) expectFiredAt("c" + std::to_string(i), 0.13 * (i + 1));
  expectFiredAt("done", 0.91);
}

TEST_F(SequenceTiming, InsertPlacesAStepAtItsOffset) {
  sequence()
      .append(moveX(1, 1))
      .insertCallback(0.4f, mark("at0.4"))
      .insert(0.5f, moveY(2, 0.25f))
      .insertCallback(0, mark("at0"));
  t.driver.runFor(0.6);
  EXPECT_NEAR(at("at0"), kFrame, 1e-6) << "offset 0: the first step";
  expectFiredAt("at0.4", 0.4);
  // At 0.6 s the inserted move is 0.1 s into its 0.25 s, so y is 0.4 of the way to 2. The
  // tolerance covers about one frame of movement.
  EXPECT_NEAR(y, 0.8f, 0.15f);
  t.driver.runFor(0.6);
  EXPECT_EQ(y, 2.f);
  EXPECT_EQ(x, 1.f);
}

TEST_F(SequenceTiming, JoinRunsAlongsideTheStepAddedLast) {
  // The joined move waits until 0.5 + 0.1 = 0.6 s and ends at 0.85 s, before the second move does,
  // so the length stays 1 s.
  Sequence s = sequence().append(moveX(1, 0.5f)).append(moveX(2, 0.5f)).join(moveY(1, 0.25f).setDelay(0.1f));
  EXPECT_FLOAT_EQ(s.duration(), 1.f);
  t.driver.runFor(0.55);
  EXPECT_EQ(y, 0.f);  // the joined step starts with the second move, after its own delay
  t.driver.runFor(0.2);
  // At 0.75 s the joined move has run 0.15 of its 0.25 s, which is 0.6, and the second x move is
  // halfway from 1 to 2.
  EXPECT_NEAR(y, 0.6f, 0.1f);
  EXPECT_NEAR(x, 1.5f, 0.05f);
}

TEST_F(SequenceTiming, IntervalsAndPrependedIntervalsShiftLaterSteps) {
  // The prepended interval moves the steps already added: "a" from 0 to 0.2 s and "b" from 0.5 to
  // 0.7 s.
  Sequence s =
      sequence().appendCallback(mark("a")).appendInterval(0.5f).appendCallback(mark("b")).prependInterval(0.2f);
  EXPECT_FLOAT_EQ(s.duration(), 0.7f);
  t.driver.runFor(1);
  expectFiredAt("a", 0.2);
  expectFiredAt("b", 0.7);
}

TEST_F(SequenceTiming, SequenceDelayWaitsBeforeEverything) {
  // The delay is set last and still holds back the first callback, and onStart waits for it too.
  sequence().appendCallback(mark("first")).append(moveX(1, 0.2f)).setDelay(0.5f).onStart(mark("start"));
  t.driver.runFor(1);
  expectFiredAt("start", 0.5);
  expectFiredAt("first", 0.5);
}

TEST_F(SequenceTiming, NestedSequencesKeepTheirTimes) {
  Sequence inner = sequence().append(moveY(1, 0.2f)).appendCallback(mark("inner"));
  sequence().append(moveX(1, 0.3f)).append(inner).appendCallback(mark("outer"));
  t.driver.runFor(1);
  expectFiredAt("inner", 0.5);
  expectFiredAt("outer", 0.5);
  // Both callbacks are due at 0.3 + 0.2 = 0.5 s and may share a frame time, so this allows equal
  // times; the next line checks the real order.
  EXPECT_LT(at("inner") - 1e-12, at("outer"));
  EXPECT_EQ(calls.front().first, "inner");
}

TEST_F(SequenceTiming, AppendingToARunningSequencePlaysTheNewSteps) {
  Sequence s = sequence().append(moveX(1, 0.5f)).onComplete(mark("done"));
  t.driver.runFor(0.3);
  s.append(moveY(1, 0.5f)).appendCallback(mark("late"));
  EXPECT_FLOAT_EQ(s.duration(), 1.f);
  t.driver.runFor(0.5);
  EXPECT_EQ(x, 1.f);
  EXPECT_GT(y, 0.f);
  // 0.8 s have passed, beyond the old end at 0.5 s, yet completion has to wait for the appended
  // steps.
  EXPECT_EQ(count("done"), 0);
  t.driver.runFor(0.5);
  expectFiredAt("late", 1.0);
  expectFiredAt("done", 1.0);
}

TEST_F(SequenceTiming, CallbackThatAppendsMoreKeepsTheSequenceGoing) {
  Sequence s = sequence();
  // The callback is the last step when it fires at 0.2 s, so the sequence must look for new steps
  // after running it and before it completes. The tail is then due at 0.4 s.
  s.append(moveX(1, 0.2f)).appendCallback([&] { s.append(moveY(1, 0.2f)).appendCallback(mark("tail")); });
  t.driver.runFor(1);
  expectFiredAt("tail", 0.4);
  EXPECT_EQ(y, 1.f);
}

TEST_F(SequenceTiming, EmptySequenceCompletesAtItsFirstStep) {
  sequence().onComplete(mark("done"));
  EXPECT_EQ(count("done"), 0);
  t.driver.step();
  EXPECT_EQ(count("done"), 1);
}

TEST_F(SequenceTiming, FrameJumpingOverSeveralStepsRunsThemInOrder) {
  sequence()
      .append(moveX(1, 0.1f))
      .appendCallback(mark("a"))
      .append(moveX(5, 0.1f))
      .appendCallback(mark("b"))
      .append(moveX(2, 0.1f));
  // One frame of 1 s covers the whole 0.3 s. The final x is 2 and not 5, which shows that the
  // moves ran in order.
  t.driver.step(1.f);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, "a");
  EXPECT_EQ(x, 2.f);
}

TEST_F(SequenceTiming, ATweenStartedInACallbackCanCountFromTheCallbacksMoment) {
  // The callback is due at 0.25 s; the frame ends at 0.4 s. Started there,
  // a move of 1 s is 0.15 s in when it goes to the overshoot, and nothing
  // when it does not.
  Tween late, onTime;
  // Declared before it is assigned because the callback reads s through a reference while the
  // sequence plays.
  Sequence s;
  s = sequence()
          .appendInterval(0.25f)
          .appendCallback([&] {
            // elapsed() already stands at the end of the frame, 0.4 s, so the overshoot is 0.15 s.
            const float overshoot = s.elapsed() - 0.25f;
            late = moveX(1, 1);
            onTime = moveY(1, 1).goTo(overshoot);
          })
          .appendInterval(1);
  t.driver.step(0.4f);
  // A tween started inside a callback gets no time from the current frame, so x has not moved,
  // while goTo() placed y at 0.15.
  EXPECT_EQ(x, 0.f);
  EXPECT_NEAR(y, 0.15f, 1e-5f);
  t.driver.step(0.5f);
  EXPECT_NEAR(x, 0.5f, 1e-5f);
  EXPECT_NEAR(y, 0.65f, 1e-5f);
  EXPECT_TRUE(late.isActive());
}

TEST_F(SequenceTiming, ElapsedReadsSecondsIntoTheSequence) {
  Sequence s = sequence().append(moveX(1, 1)).append(moveX(2, 1));
  t.driver.runFor(1.5);
  EXPECT_NEAR(s.elapsed(), 1.5f, 1e-4f);
}

// ---- loops ---------------------------------------------------------------------

using SequenceLoops = SequenceFixture;

TEST_F(SequenceLoops, RestartReplaysFromTheFirstCapturedValues) {
  // The first move runs from 3 to 1, so halfway through it x is 2. A loop that read the start
  // value again would not give that.
  x = 3;
  int starts = 0;
  sequence()
      .appendCallback(mark("zero"))
      .append(moveX(1, 0.5f).onStart([&] { ++starts; }))
      .append(moveX(2, 0.5f))
      .setLoops(3, LoopType::Restart);
  t.driver.runFor(1.25);  // second loop, a quarter in: halfway through the first move
  EXPECT_NEAR(x, 2, 0.1f);
  EXPECT_EQ(count("zero"), 2);
  x = 100;  // nothing is read again
  t.driver.runFor(1.0);
  EXPECT_NEAR(x, 2, 0.1f);
  t.driver.runFor(1);
  EXPECT_EQ(count("zero"), 3);
  EXPECT_EQ(x, 2.f);
  // The step's onStart belongs to its first start and is not repeated by later loops.
  EXPECT_EQ(starts, 1);
}

TEST_F(SequenceLoops, RestartReplaysZeroLengthSteps) {
  sequence()
      .append(moveX(5, 0.2f))
      .append(moveY(9, 0))
      .appendCallback([&] { y = -1; })
      .appendInterval(0.2f)
      .setLoops(2);
  t.driver.runFor(0.3);
  // The zero-length move set y to 9 and the callback right after it set -1, both at 0.2 s.
  EXPECT_EQ(y, -1.f);
  t.driver.runFor(0.2);  // into loop 2, before its zero-length step
  EXPECT_EQ(y, 0.f) << "rewound to the value captured at the first start";
  t.driver.runFor(0.5);
  EXPECT_EQ(y, -1.f);
}

TEST_F(SequenceLoops, YoyoGoesBackAndFiresCallbacksOnlyForward) {
  sequence().append(moveX(1, 0.5f)).appendCallback(mark("end")).append(moveY(1, 0.5f)).setLoops(3, LoopType::Yoyo);
  t.driver.runFor(1.25);  // backwards, a quarter in: the y move half undone
  EXPECT_EQ(x, 1.f);
  EXPECT_NEAR(y, 0.5f, 0.05f);
  t.driver.runFor(0.5);
  // At 1.75 s the backward loop is at 0.25 s of the timeline, halfway through the x move. It
  // passed the callback at 1.5 s without firing it, so the count below stays 1.
  EXPECT_NEAR(x, 0.5f, 0.05f);
  EXPECT_EQ(y, 0.f);
  EXPECT_EQ(count("end"), 1);
  t.driver.runFor(2);
  EXPECT_EQ(count("end"), 2);
  EXPECT_EQ(x, 1.f);
  EXPECT_EQ(y, 1.f);
}

TEST_F(SequenceLoops, IncrementalContinuesFromTheLastEnd) {
  Sequence s = sequence().append(moveX(1, 0.5f)).append(moveY(2, 0.5f)).setLoops(3, LoopType::Incremental);
  t.driver.runFor(1.5);
  // Each loop adds its own distance: x has finished its second move here, while y has one loop of
  // 2 behind it. Three loops end at 3 and 6.
  EXPECT_NEAR(x, 2, 0.05f);
  EXPECT_NEAR(y, 2, 0.05f);
  t.driver.runFor(2);
  EXPECT_EQ(x, 3.f);
  EXPECT_EQ(y, 6.f);
  EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceLoops, EndlessSequenceStillRunsAfterTenSeconds) {
  Sequence s = sequence().append(moveX(1, 0.3f)).append(moveX(0, 0.3f)).appendCallback(mark("loop")).setLoops(-1);
  t.driver.runFor(10);
  EXPECT_TRUE(s.isPlaying());
  // One loop lasts 0.6 s, and 10 / 0.6 is 16.7, so 16 loops are complete.
  EXPECT_EQ(count("loop"), 16);
}

TEST_F(SequenceLoops, StepWithItsOwnLoopsFillsItsPlace) {
  Sequence s = sequence().append(moveX(1, 0.25f).setLoops(2, LoopType::Yoyo)).appendCallback(mark("after"));
  // Two loops of 0.25 s count in full toward the length, and the yoyo brings x back to 0.
  EXPECT_FLOAT_EQ(s.duration(), 0.5f);
  t.driver.runFor(1);
  expectFiredAt("after", 0.5);
  EXPECT_EQ(x, 0.f);
}

TEST_F(SequenceLoops, LoopingInnerSequenceReplaysInsideTheOuterOne) {
  Sequence inner = sequence().append(moveX(1, 0.2f)).appendCallback(mark("inner")).setLoops(2);
  Sequence outer = sequence().appendCallback(mark("start")).append(inner).appendCallback(mark("outer"));
  EXPECT_FLOAT_EQ(outer.duration(), 0.4f);
  t.driver.runFor(1);
  EXPECT_EQ(count("inner"), 2);
  EXPECT_EQ(count("start"), 1);
  expectFiredAt("outer", 0.4);
  // Entry 0 is "start", so this is the first inner loop, due at 0.2 s.
  EXPECT_EQ(calls[1].first, "inner");
  EXPECT_NEAR(calls[1].second, 0.2, kFrame);
}

TEST_F(SequenceLoops, EaseOnASequenceRemapsItsWholeTimeline) {
  sequence().append(moveX(1, 0.5f)).append(moveX(2, 0.5f)).setEase(Ease::InQuad);
  // InQuad squares the progress: half of the 1 s gives 0.5 × 0.5 = 0.25.
  t.driver.runFor(0.5);  // eased timeline at 0.25 s: halfway through the first move
  EXPECT_NEAR(x, 0.5f, 0.05f);
  t.driver.runFor(0.6);
  EXPECT_EQ(x, 2.f);
}

// ---- kill, complete, handles ----------------------------------------------------------

using SequenceControl = SequenceFixture;

TEST_F(SequenceControl, KillStopsEveryStepSilently) {
  Sequence s = sequence().append(moveX(1, 0.5f)).appendCallback(mark("cb")).onComplete(mark("done"));
  t.driver.runFor(0.25);
  // A kill runs neither the waiting callback nor onComplete, and x stays where it was.
  s.kill();
  t.driver.runFor(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_LT(x, 1.f);
}

TEST_F(SequenceControl, CompleteFiresTheRemainingCallbacksInOrder) {
  Sequence s = sequence()
                   .append(moveX(1, 0.5f))
                   .appendCallback(mark("a"))
                   .append(moveY(1, 0.5f))
                   .appendCallback(mark("b"))
                   .onComplete(mark("done"));
  t.driver.runFor(0.25);
  // The callbacks run inside this call, so the checks follow without another frame.
  s.complete();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].first, "a");
  EXPECT_EQ(calls[1].first, "b");
  EXPECT_EQ(calls[2].first, "done");
  EXPECT_EQ(x, 1.f);
  EXPECT_EQ(y, 1.f);
}

TEST_F(SequenceControl, KillingAStepLeavesTheRestPlaying) {
  Tween step = moveY(1, 1);
  sequence().append(moveX(1, 0.5f)).join(step).appendCallback(mark("end"));
  t.driver.runFor(0.25);
  // y stays near 0.25, where the kill caught it, and the later callback still fires.
  step.kill();
  t.driver.runFor(1);
  EXPECT_EQ(x, 1.f);
  EXPECT_LT(y, 0.5f);
  EXPECT_EQ(count("end"), 1);
}

TEST_F(SequenceControl, StepHandleFollowsItsSequence) {
  Tween step = moveX(1, 0.2f);
  Sequence s = sequence().append(step);
  t.driver.step();
  EXPECT_TRUE(step.isActive());
  s.kill();
  // A tween added to a sequence shares its life, so its handle turns inactive along with the
  // sequence.
  EXPECT_FALSE(step.isActive());
  EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceControl, SequenceBoundToAnObjectDiesWithIt) {
  auto& owner = rt.createObject("owner");
  sequence(owner).append(moveX(1, 0.5f)).appendCallback(mark("cb"));
  t.driver.runFor(0.2);
  // Destroyed at 0.2 s, before the callback is due at 0.5 s.
  rt.destroy(owner);
  t.driver.runFor(1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SequenceControl, StepWhoseTargetDiesIsDroppedQuietlyAndTheRestPlays) {
  auto& a = rt.createObject("a");
  auto& b = rt.createObject("b");
  sequence()
      .append(tween::to<float>(
          a, [&] { return x; }, [&](float v) { x = v; }, 1.f, 0.5f))
      .append(tween::to<float>(
          b, [&] { return y; }, [&](float v) { y = v; }, 1.f, 0.5f))
      .onComplete(mark("done"));
  t.driver.step();
  // b goes away before its step has begun, so y is never written, and the sequence still
  // completes.
  rt.destroy(b);
  t.driver.runFor(2.0);
  EXPECT_FLOAT_EQ(x, 1.f);
  EXPECT_FLOAT_EQ(y, 0.f);
  EXPECT_EQ(count("done"), 1);
}

TEST_F(SequenceControl, AddingToAFinishedSequenceLetsTheTweenPlayAlone) {
  Sequence s = sequence().append(moveX(1, 0.1f));
  t.driver.runFor(0.5);
  ASSERT_FALSE(s.isActive());
  // The tween is not lost with the finished sequence; it plays by itself and reaches its end.
  s.append(moveY(1, 0.1f));
  t.driver.runFor(0.5);
  EXPECT_EQ(y, 1.f);
}

}  // namespace
