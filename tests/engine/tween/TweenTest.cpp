/*
 * Checks the life of a single tween: when it reads its start value, how delay, loops and pausing
 * change its timing, and how it ends by finishing, being killed or losing its target. Most tests
 * animate a plain float through a getter and a setter, so no transform is involved. Time moves
 * only when the driver steps the runtime, which makes the expected values exact to within about a
 * frame. Tweens bound to an object must go away with it, while unbound ones run on until they end,
 * are killed or the runtime shuts down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/FrameDriver.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;
using namespace engine::tween;

namespace {

// The length of one frame at 60 a second. A callback can only fire on a frame, so it may come up
// to this much after its exact time.
constexpr float kFrame = 1.f / 60.f;

struct TweenFixture : ::testing::Test {
  engine::testing::TestRuntime t;
  Runtime& rt = t.runtime;
  float value = 0;
  std::vector<std::string> events;

  double now() const { return rt.time().time; }
  // Makes a linear tween on `value` that has no target object, so destroying objects does not
  // affect it. With linear easing the value at any moment is simply the played fraction of the
  // way.
  Tween tweenValue(float to, float seconds) {
    return tween::to<float>([this] { return value; }, [this](float v) { value = v; }, to, seconds)
        .setEase(Ease::Linear);
  }
};

using TweenLifetime = TweenFixture;

using TweenBasics = TweenFixture;

TEST_F(TweenBasics, ReachesItsEndValueAtItsDurationAndCompletesOnce) {
  int completions = 0;
  double completedAt = -1;
  Tween tw = tweenValue(10, 0.5f).onComplete([&] {
    ++completions;
    completedAt = now();
  });
  t.driver.runFor(0.25);
  EXPECT_NEAR(value, 5, 0.2f);
  EXPECT_TRUE(tw.isPlaying());
  t.driver.runFor(0.25);
  EXPECT_EQ(value, 10.f);
  EXPECT_EQ(completions, 1);
  // The small allowance covers rounding in the summed frame times; firing early by any real amount
  // still fails.
  EXPECT_GE(completedAt, 0.5 - 1e-6);
  EXPECT_LT(completedAt, 0.5 + kFrame);
  EXPECT_FALSE(tw.isActive());
  t.driver.runFor(0.5);
  // Another half second of frames must not complete the finished tween again.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(TweenManager::current().activeCount(), 0u);
}

TEST_F(TweenBasics, StartValueIsReadWhenItStartsNotWhenMade) {
  tweenValue(10, 1).setDelay(0.5f);
  value = 4;  // changed before the delay ends
  t.driver.runFor(0.4);
  EXPECT_EQ(value, 4.f);
  t.driver.runFor(1.1);
  EXPECT_EQ(value, 10.f);
  // Halfway through the play time it is halfway from the value read at 0.5 s.
  value = 0;
  tweenValue(10, 1).setDelay(0.5f);
  value = 4;
  t.driver.runFor(1.0);
  // After 1.0 s the delay has used 0.5 s and half the play time has passed, so the value is 4 +
  // (10 - 4) / 2 = 7. A start value read at creation would have been 0 and would give 5 here.
  EXPECT_NEAR(value, 7, 0.15f);
}

TEST_F(TweenBasics, ElapsedCountsPlayedSecondsWithoutTheDelay) {
  Tween tw = tweenValue(1, 1).setDelay(0.2f).setLoops(3);
  EXPECT_EQ(tw.elapsed(), 0.f);
  t.driver.runFor(0.1);
  EXPECT_EQ(tw.elapsed(), 0.f);
  t.driver.runFor(1.6);  // 1.7 s in, 1.5 s played
  // The default counts across loops. Passing false gives the time within the current loop: 1.5 s
  // played is one finished loop and 0.5 s of the second. The duration follows the same split, 3 s
  // in total and 1 s per loop, both without the delay.
  EXPECT_NEAR(tw.elapsed(), 1.5f, 1e-3f);
  EXPECT_NEAR(tw.elapsed(false), 0.5f, 1e-3f);
  EXPECT_EQ(tw.completedLoops(), 1);
  EXPECT_FLOAT_EQ(tw.duration(), 3.f);
  EXPECT_FLOAT_EQ(tw.duration(false), 1.f);
}

TEST_F(TweenBasics, ZeroAndNegativeDurationsCompleteAtTheFirstStep) {
  // A negative duration behaves like zero. Even then the setter must wait for the next step, so
  // code that creates a tween can still attach callbacks first.
  for (float seconds : {0.f, -1.f}) {
    value = 0;
    int done = 0;
    tweenValue(7, seconds).onComplete([&] { ++done; });
    EXPECT_EQ(value, 0.f) << "never inside the factory call";
    t.driver.step();
    EXPECT_EQ(value, 7.f) << seconds;
    EXPECT_EQ(done, 1) << seconds;
  }
}

TEST_F(TweenBasics, MadeDuringAFrameStartsInThatFramesLateUpdate) {
  // A component makes the tween in update(); the tween shows its start value
  // in the same frame and runs its full duration from that frame's time.
  struct Starter : Component {
    std::function<void()> fn;
    void update(float) override {
      // Empties `fn` before calling it, so the tween is made in one frame only and not again on
      // each later update.
      if (fn) std::exchange(fn, nullptr)();
    }
  };
  auto& obj = rt.createObject("starter");
  auto& s = obj.addComponent<Starter>();
  double startedAt = -1, completedAt = -1;
  t.driver.step();  // start() runs
  s.fn = [&] {
    value = 3;
    tweenValue(5, 0.1f).onStart([&] { startedAt = now(); }).onComplete([&] { completedAt = now(); });
  };
  t.driver.step();
  // Exact equality shows that the start belongs to this frame and not to the next one.
  EXPECT_DOUBLE_EQ(startedAt, now());
  EXPECT_EQ(value, 3.f);
  t.driver.runFor(0.2);
  EXPECT_NEAR(completedAt - startedAt, 0.1, kFrame);
  EXPECT_GE(completedAt - startedAt, 0.1 - 1e-6);
}

TEST_F(TweenBasics, LaterTweenOnTheSamePropertyWins) {
  // Both tweens write the same float in each frame. The one made later must write last, so its
  // value is what remains: halfway to -10 is -5.
  tweenValue(10, 1);
  tweenValue(-10, 1);
  t.driver.runFor(0.5);
  EXPECT_LT(value, 0.f);
  EXPECT_NEAR(value, -5, 0.2f);
}

TEST_F(TweenBasics, DelayedCallFiresAtItsTime) {
  double at = -1;
  delayedCall(detached, 0.25f, [&] { at = now(); });
  t.driver.runFor(1);
  EXPECT_GE(at, 0.25 - 1e-6);
  EXPECT_LT(at, 0.25 + kFrame);
}

TEST_F(TweenBasics, PauseHoldsAndPlayGoesOn) {
  Tween tw = tweenValue(10, 1);
  t.driver.runFor(0.5);
  float held = value;
  tw.pause();
  EXPECT_FALSE(tw.isPlaying());
  EXPECT_TRUE(tw.isActive());
  t.driver.runFor(1);
  EXPECT_EQ(value, held);
  tw.play();
  t.driver.runFor(0.25);
  // The paused second does not count as played time: 0.5 s before the pause and 0.25 s after it
  // give 7.5.
  EXPECT_NEAR(value, 7.5f, 0.2f);
}

TEST_F(TweenBasics, HandleOfAFinishedTweenIsInert) {
  Tween tw = tweenValue(1, 0.1f);
  t.driver.runFor(0.5);
  EXPECT_FALSE(tw.isActive());
  tw.kill();
  tw.complete();
  // The settings are ignored on a finished tween, and the callback must not run, since FAIL would
  // end the test as failed.
  tw.setLoops(3).setDelay(1).onComplete([] { FAIL(); });
  EXPECT_EQ(tw.elapsed(), 0.f);
  // A default-made handle refers to no tween. It tests as false and accepts calls without effect.
  Tween none;
  EXPECT_FALSE(none);
  none.kill(true);
}

// ---- loops ---------------------------------------------------------------------

struct LoopCase {
  LoopType type;
  // A negative count means endless.
  int loops;
  double at;  // seconds since start (1 s per loop, linear 0 → 10)
  float expected;
};

// Builds a name such as Restart_3_at250. The time is written in hundredths and a negative count as
// a word, because a dot or a minus sign does not belong in a GoogleTest name. The table is indexed
// by the enum's value, so its order has to match LoopType.
std::string loopCaseName(const ::testing::TestParamInfo<LoopCase>& info) {
  static const char* const kType[] = {"Restart", "Yoyo", "Incremental"};
  const LoopCase& c = info.param;
  return std::string(kType[static_cast<int>(c.type)]) + "_" + (c.loops < 0 ? "Endless" : std::to_string(c.loops)) +
         "_at" + std::to_string(static_cast<int>(c.at * 100));
}

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAfterLoops) {
  const LoopCase c = GetParam();
  tweenValue(10, 1).setLoops(c.loops, c.type);
  t.driver.runFor(c.at);
  EXPECT_NEAR(value, c.expected, 0.2f);
}

// Each type is checked in mid-loop, and finite ones also after their end, where the value must
// hold. Yoyo at 1.25 s is a quarter into the way back, so 7.5; two yoyo loops end at 0 and three
// at 10. Incremental adds 10 per loop, so 2.5 loops give 25 and an endless one reaches 105 after
// 10.5 s.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoops,
    ::testing::Values(LoopCase{LoopType::Restart, 3, 2.5, 5}, LoopCase{LoopType::Restart, 3, 4.0, 10},
                      LoopCase{LoopType::Yoyo, 2, 1.25, 7.5}, LoopCase{LoopType::Yoyo, 2, 3.0, 0},
                      LoopCase{LoopType::Yoyo, 3, 5.0, 10}, LoopCase{LoopType::Incremental, 3, 2.5, 25},
                      LoopCase{LoopType::Incremental, 3, 5.0, 30}, LoopCase{LoopType::Incremental, -1, 10.5, 105},
                      LoopCase{LoopType::Yoyo, -1, 10.5, 5}),
    loopCaseName);

TEST_F(TweenLifetime, EndlessLoopIsStillRunningAfterTenSeconds) {
  int steps = 0;
  Tween tw = tweenValue(1, 0.3f).setLoops(kInfiniteLoops, LoopType::Yoyo).onStepComplete([&] { ++steps; });
  t.driver.runFor(10);
  EXPECT_TRUE(tw.isPlaying());
  EXPECT_TRUE(std::isinf(tw.duration()));
  // Ten seconds hold 33 loops of 0.3 s; the bounds allow one more or less for frame rounding.
  EXPECT_GE(steps, 32);
  EXPECT_LE(steps, 34);
  EXPECT_GE(value, 0.f);
  EXPECT_LE(value, 1.f);
}

// ---- kill and complete ---------------------------------------------------------

TEST_F(TweenLifetime, KillStopsWhereItIsWithoutCallbacks) {
  int done = 0;
  Tween tw = tweenValue(10, 1).onComplete([&] { ++done; });
  t.driver.runFor(0.5);
  float at = value;
  tw.kill();
  t.driver.runFor(1);
  EXPECT_EQ(value, at);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(tw.isActive());
}

TEST_F(TweenLifetime, KillWithCompleteJumpsToTheEndAndFiresOnComplete) {
  int done = 0;
  Tween tw = tweenValue(10, 1).setLoops(2, LoopType::Yoyo).onComplete([&] { ++done; });
  t.driver.runFor(0.5);
  // Called in the middle of the first loop, yet it completes both loops and not just the current
  // one.
  tw.kill(true);
  EXPECT_EQ(value, 0.f);  // a yoyo of two loops ends where it began
  EXPECT_EQ(done, 1);
  t.driver.runFor(1);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenLifetime, CompletingAnEndlessTweenEndsItsCurrentLoop) {
  int done = 0;
  Tween tw = tweenValue(10, 1).setLoops(kInfiniteLoops, LoopType::Incremental).onComplete([&] { ++done; });
  t.driver.runFor(2.5);
  tw.complete();
  // At 2.5 s the third loop is running. An endless tween has no last value, so completing it goes
  // to the end of that loop, 3 * 10 = 30.
  EXPECT_NEAR(value, 30, 1e-3f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tw.isActive());
}

TEST_F(TweenLifetime, CompletingBeforeTheStartStillReadsStartValues) {
  value = 2;
  Tween tw = tween::by<float>(
      TweenTarget{}, [this] { return value; }, [this](float v) { value = v; }, 3.f, 1.f);
  // No frame has run, so the tween has not started. Completing it must read the start value first:
  // 2 + 3 = 5.
  tw.complete();
  EXPECT_EQ(value, 5.f);
}

// ---- targets -------------------------------------------------------------------

TEST_F(TweenLifetime, DestroyingTheTargetKillsSilently) {
  auto& obj = rt.createObject("bubble");
  int updates = 0, completions = 0;
  Tween tw = tween::to<float>(
                 obj, [this] { return value; }, [this](float v) { value = v; }, 10.f, 1.f)
                 .onComplete([&] { ++completions; })
                 .onUpdate([&] { ++updates; });
  t.driver.runFor(0.5);
  rt.destroy(obj);
  t.driver.step();  // the object goes at the end of this frame
  // Taken after the step, because the tween may still update during the frame in which its object
  // is destroyed. From here on the count must stay the same.
  int before = updates;
  float held = value;
  t.driver.runFor(1);
  EXPECT_EQ(updates, before);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(value, held);
  EXPECT_FALSE(tw.isActive());
  EXPECT_EQ(TweenManager::current().activeCount(), 0u);
}

TEST_F(TweenLifetime, DestroyingTheTargetOfAPausedTweenDropsIt) {
  auto& obj = rt.createObject("popup");
  Tween tw = tween::to<float>(
                 obj, [this] { return value; }, [this](float v) { value = v; }, 1.f, 1.f)
                 .pause();
  t.driver.step();
  rt.destroy(obj);
  // A paused tween does not advance, but it must still be dropped once its target is gone, or it
  // would stay in the manager's count.
  t.driver.stepFrames(2);
  EXPECT_FALSE(tw.isActive());
  EXPECT_EQ(TweenManager::current().activeCount(), 0u);
}

TEST_F(TweenLifetime, KillTweensOfHitsOnlyThatTarget) {
  auto& a = rt.createObject("a");
  auto& b = rt.createObject("b");
  float va = 0, vb = 0;
  int doneA = 0;
  tween::to<float>(
      a, [&] { return va; }, [&](float v) { va = v; }, 10.f, 1.f)
      .onComplete([&] { ++doneA; });
  tween::to<float>(
      b, [&] { return vb; }, [&](float v) { vb = v; }, 10.f, 1.f);
  t.driver.runFor(0.5);
  // Completing a's tween moves it to its end and fires its callback, while b's keeps running. The
  // later kill of b passes no flag, so b's value stays where it was.
  EXPECT_EQ(killTweensOf(a, true), 1);
  EXPECT_EQ(va, 10.f);
  EXPECT_EQ(doneA, 1);
  EXPECT_TRUE(isTweening(b));
  EXPECT_FALSE(isTweening(a));
  float heldB = vb;
  EXPECT_EQ(killTweensOf(b), 1);
  t.driver.runFor(1);
  EXPECT_EQ(vb, heldB);
}

TEST_F(TweenLifetime, KillTweensOfReachesStepsInsideSequences) {
  auto& a = rt.createObject("a");
  float va = 0;
  bool after = false;
  sequence()
      .append(tween::to<float>(
                  a, [&] { return va; }, [&](float v) { va = v; }, 10.f, 1.f)
                  .setEase(Ease::Linear))
      .appendCallback([&] { after = true; });
  t.driver.runFor(0.5);
  // The count covers the step inside the sequence and not the sequence itself. Half a second has
  // been played, so the next second takes the sequence past its end at 1 s and on to the callback.
  EXPECT_EQ(killTweensOf(a), 1);
  float held = va;
  t.driver.runFor(1);
  EXPECT_EQ(va, held);
  EXPECT_TRUE(after) << "the sequence goes on without the killed step";
}

TEST_F(TweenLifetime, DetachedDelayOutlivesTheObjectThatStartedIt) {
  auto& obj = rt.createObject("popup");
  bool bound = false, loose = false;
  delayedCall(obj, 0.5f, [&] { bound = true; });
  delayedCall(detached, 0.5f, [&] { loose = true; });
  // Both calls are still waiting at this point. Only the one bound to the object is dropped with
  // it.
  rt.destroy(obj);
  t.driver.runFor(1);
  EXPECT_FALSE(bound);
  EXPECT_TRUE(loose);
}

TEST_F(TweenLifetime, KillByIdAndKillAll) {
  float a = 0, b = 0;
  tween::to<float>([&] { return a; }, [&](float v) { a = v; }, 1.f, 1.f).setId("fade");
  tween::to<float>([&] { return b; }, [&](float v) { b = v; }, 1.f, 1.f);
  EXPECT_EQ(killTweensById("fade"), 1);
  // The first call already removed the tween with this id, so there is nothing left to count.
  EXPECT_EQ(killTweensById("fade"), 0);
  // Only the tween without an id remains. It has not had a frame yet, but completing it still
  // writes its end value; `a` stays at 0 because it was killed without completing.
  EXPECT_EQ(killAllTweens(true), 1);
  EXPECT_EQ(b, 1.f);
  EXPECT_EQ(a, 0.f);
}

TEST_F(TweenLifetime, CallbackMayKillOtherTweensAndStartNewOnes) {
  float other = 0;
  Tween victim = tween::to<float>([&] { return other; }, [&](float v) { other = v; }, 5.f, 2.f);
  int chained = 0;
  // The callback runs while tweens are being updated, so both removing one and adding one must
  // work in the middle of that pass. The victim needs 2 s and is stopped at about 0.2 s, well
  // short of 5.
  tweenValue(1, 0.2f).onComplete([&] {
    victim.kill();
    tweenValue(2, 0.2f).onComplete([&] { ++chained; });
  });
  t.driver.runFor(1);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(value, 2.f);
  EXPECT_LT(other, 5.f);
  EXPECT_FALSE(victim.isActive());
}

TEST_F(TweenLifetime, CompleteCallbackDestroyingItsTargetIsSafe) {
  auto& a = rt.createObject("a");
  int completes = 0;
  tween::to<float>(
      a, [this] { return value; }, [this](float v) { value = v; }, 1.f, 0.1f)
      .onComplete([&] {
        ++completes;
        rt.destroy(a);
        // The tween is already completing when this asks for it to be completed again. The count
        // of 1 below shows that the callback is not entered a second time.
        tween::killTweensOf(a, true);
      });
  t.driver.runFor(0.5);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(rt.objectCount(), 0u);
}

TEST_F(TweenLifetime, RuntimeShutdownWithRunningTweensKillsThemSilently) {
  auto& obj = rt.createObject("o");
  float bound = 0;
  int completes = 0;
  tween::to<float>(
      obj, [&] { return bound; }, [&](float v) { bound = v; }, 1.f, 5.f)
      .onComplete([&] { ++completes; });
  tweenValue(1, 5).onComplete([&] { ++completes; });
  t.driver.runFor(1);
  // Makes sure that one bound and one unbound tween are really running, as otherwise the checks
  // after the shutdown would prove nothing.
  ASSERT_EQ(TweenManager::current().activeCount(), 2u);
  const float boundBefore = bound, valueBefore = value;
  rt.shutdown();  // objects die first, then the manager
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(bound, boundBefore);
  EXPECT_EQ(value, valueBefore);
  EXPECT_EQ(rt.objectCount(), 0u);
}

}  // namespace
