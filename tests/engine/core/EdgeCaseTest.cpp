/*
 * Checks that the runtime, signals, routines and tweens hold up when callbacks create or destroy
 * the very things being processed. Each test hangs lambdas on a component's hooks, a signal, a
 * routine or a tween, then steps frames by hand and counts what ran. The shared rule is that
 * destroying an object is a request carried out at the end of the frame, so code already running
 * can finish, while anything that looks later finds the object gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"
#include "engine/testing/FrameDriver.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

/// Runs the given functions from its hooks.
class Hooks : public Component {
 public:
  std::function<void(Hooks&)> onStart, onUpdate, onDestroyFn;
  int starts = 0, updates = 0, destroys = 0;

 protected:
  void start() override {
    ++starts;
    if (onStart) onStart(*this);
  }
  void update(float) override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void onDestroy() override {
    ++destroys;
    if (onDestroyFn) onDestroyFn(*this);
  }
};

struct EdgeCaseTest : ::testing::Test {
  engine::testing::TestRuntime t;
  // A reference into `t`, so it has to be declared after it.
  Runtime& rt = t.runtime;
};

TEST_F(EdgeCaseTest, InvokeRepeatingKeepsItsRateWhenTheIntervalIsNotAWholeNumberOfFrames) {
  // 0.025 s at 60 frames a second is one and a half frames: forty calls a second, not thirty.
  auto& host = rt.createObject("host").addComponent<Hooks>();
  int calls = 0;
  // Calls fall due after 1.5, 3, 4.5 and 6 frames, and so on, so the time left over at each call
  // has to carry into the next interval. Counting afresh from the frame of the call would round
  // each interval up to two frames.
  host.invokeRepeating(0.025f, 0.025f, [&] { ++calls; });
  t.driver.stepFrames(60);
  EXPECT_EQ(calls, 40);
}

TEST_F(EdgeCaseTest, ComponentCreatedDuringStartIsNotUpdatedInThatFrame) {
  auto& a = rt.createObject("a").addComponent<Hooks>();
  Hooks* made = nullptr;
  a.onStart = [&](Hooks&) { made = &rt.createObject("b").addComponent<Hooks>(); };
  t.driver.step();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->updates, 0);
  t.driver.step();
  EXPECT_EQ(made->starts, 1);
  EXPECT_EQ(made->updates, 1);
}

TEST_F(EdgeCaseTest, ComponentDestroyingItsObjectFromUpdateIsSafe) {
  auto& a = rt.createObject("a").addComponent<Hooks>();
  Ref<Hooks> ref(&a);
  a.onUpdate = [&](Hooks& h) {
    rt.destroy(h.gameObject());
    // Both calls are requests, so `h` is still alive for the second one even though its object is
    // already marked for destruction.
    rt.destroy(h);
  };
  t.driver.step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(rt.objectCount(), 0u);
}

TEST_F(EdgeCaseTest, ObjectSpawnedByOnDestroyAtShutdownStillGetsItsOnDestroy) {
  int spawnedDestroys = 0;
  {
    engine::testing::TestRuntime local;
    auto& a = local.runtime.createObject("a").addComponent<Hooks>();
    a.onDestroyFn = [&](Hooks& h) {
      auto& fx = h.runtime().createObject("fx").addComponent<Hooks>();
      fx.onDestroyFn = [&](Hooks&) { ++spawnedDestroys; };
    };
    // Shutdown has to look again after running the hooks: destroying "a" makes "fx", which was not
    // there when it began.
    local.runtime.shutdown();
    EXPECT_EQ(spawnedDestroys, 1);
    EXPECT_EQ(local.runtime.objectCount(), 0u);
  }
  // Checked again after the runtime's destructor, which must not run the hooks a second time.
  EXPECT_EQ(spawnedDestroys, 1);
}

TEST_F(EdgeCaseTest, ObjectSpawnedByOnDestroyDuringASceneLoadDoesNotLeakIntoTheNewScene) {
  rt.registerScene("level", [](Runtime& r) {
    auto& a = r.createObject("a").addComponent<Hooks>();
    a.onDestroyFn = [](Hooks& h) { h.runtime().createObject("fx"); };
  });
  // Outside a frame this loads at once, so an "a" already exists when the next load is requested.
  // Replacing the scene destroys that "a", and its hook makes "fx" between the old scene and the
  // new.
  rt.loadSceneNow("level");
  rt.loadScene("level");
  t.driver.step();
  EXPECT_EQ(rt.findObject("fx"), nullptr);
  EXPECT_NE(rt.findObject("a"), nullptr);
}

TEST_F(EdgeCaseTest, ListenerDestroyingTheSignalOwnerDuringEmitIsSafe) {
  auto sig = std::make_unique<Signal<int>>();
  std::vector<int> seen;
  sig->connect([&](int v) {
    seen.push_back(v);
    // This frees the signal, and the second listener with it, while emit is still on the stack.
    // Emit must stop there, so 10 is not added to the list.
    sig.reset();
  });
  sig->connect([&](int v) { seen.push_back(v * 10); });
  sig->emit(1);
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST_F(EdgeCaseTest, RoutineWhoseOwnerIsDestroyedFromAnotherRoutineStops) {
  auto& a = rt.createObject("a").addComponent<Hooks>();
  auto& b = rt.createObject("b").addComponent<Hooks>();
  int ticks = 0;
  // The counter is passed as a parameter, not captured: the lambda object is gone after this
  // statement, while parameters live on in the coroutine's frame.
  a.startRoutine([](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame{};
    }
  }(ticks));
  b.startRoutine([](Runtime& r, GameObject& victim) -> Routine {
    co_await NextFrame{};
    r.destroy(victim);
  }(rt, a.gameObject()));
  t.driver.stepFrames(5);
  EXPECT_EQ(ticks, 2);  // the start, then frame one; destroyed at the end of frame one
}

TEST_F(EdgeCaseTest, TweenStepWhoseTargetDiesInsideASequenceIsDroppedQuietly) {
  auto& a = rt.createObject("a");
  auto& b = rt.createObject("b");
  float x = 0, y = 0;
  bool done = false;
  auto seq = tween::sequence()
                 .append(tween::to<float>(
                     a, [&] { return x; }, [&](float v) { x = v; }, 1.f, 0.5f))
                 .append(tween::to<float>(
                     b, [&] { return y; }, [&](float v) { y = v; }, 1.f, 0.5f))
                 .onComplete([&] { done = true; });
  t.driver.step();
  // The first step is still running here, so the second finds its target dead when its turn comes.
  // It leaves `y` at 0 and must not keep the sequence from completing.
  rt.destroy(b);
  t.driver.runFor(2.0);
  EXPECT_FLOAT_EQ(x, 1.f);
  EXPECT_FLOAT_EQ(y, 0.f);
  EXPECT_TRUE(done);
}

TEST_F(EdgeCaseTest, TweenCompleteCallbackDestroyingItsTargetIsSafe) {
  auto& a = rt.createObject("a");
  float x = 0;
  int completes = 0;
  tween::to<float>(
      a, [&] { return x; }, [&](float v) { x = v; }, 1.f, 0.1f)
      .onComplete([&] {
        ++completes;
        rt.destroy(a);
        // Killing the target's tweens from inside the completion callback must not complete this
        // tween again, hence the count of exactly one.
        tween::killTweensOf(a, true);
      });
  t.driver.runFor(0.5);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(rt.objectCount(), 0u);
}

}  // namespace
