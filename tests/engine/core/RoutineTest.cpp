/*
 * Starts coroutines on a component, steps frames and checks when each part runs and what ends it.
 * A routine runs up to its first wait inside startRoutine(); the rest happens while the driver
 * steps. Most tests write to a shared journal or counter and use the handle to see whether the
 * routine is still running.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/testing/FrameDriver.h"

using engine::Component;
using engine::Routine;

namespace {

// A bare component that serves only as the owner of routines and delayed calls.
struct Host : Component {};

// Member order matters: `rt` and `host` are initialised from `t`, and the journal comes before it
// so that it outlives the runtime and the routines that hold a reference to it.
struct Routines : ::testing::Test {
  std::vector<std::string> j;
  engine::testing::TestRuntime t;
  engine::Runtime& rt = t.runtime;
  Host& host = rt.createObject("host").addComponent<Host>();
  double now() const { return rt.time().time; }
};

// The coroutine keeps its own copy of `s` but only a reference to the journal, which must live as
// long as the routine may run.
Routine waitsThenMarks(std::vector<std::string>& j, float s) {
  j.push_back("begin");
  co_await engine::WaitSeconds{s};
  j.push_back("after");
}

TEST_F(Routines, RunsToFirstWaitAtOnceThenResumesWhenTimeIsUp) {
  auto h = host.startRoutine(waitsThenMarks(j, 1.0f));
  EXPECT_EQ(j, (std::vector<std::string>{"begin"}));
  EXPECT_TRUE(h.running());
  t.driver.runFor(0.97);  // 59 frames
  EXPECT_EQ(j.size(), 1u);
  // At least one more frame takes the clock from 59/60 s to the full second.
  t.driver.runFor(0.02);
  EXPECT_EQ(j, (std::vector<std::string>{"begin", "after"}));
  EXPECT_FALSE(h.running());
}

TEST_F(Routines, NextFrameAndEndOfFrameOrdering) {
  struct Upd : Component {
    std::vector<std::string>* j;
    void update(float) override { j->push_back("update"); }
  };
  rt.createObject("u").addComponent<Upd>().j = &j;
  auto body = [](std::vector<std::string>& journal) -> Routine {
    co_await engine::EndOfFrame{};
    journal.push_back("eof");
    co_await engine::NextFrame{};
    journal.push_back("next");
  };
  host.startRoutine(body(j));
  t.driver.step();
  EXPECT_EQ(j, (std::vector<std::string>{"update", "eof"}));
  t.driver.step();
  // NextFrame resumes after the update() of the following frame, so "next" comes behind the second
  // "update".
  EXPECT_EQ(j, (std::vector<std::string>{"update", "eof", "update", "next"}));
}

TEST_F(Routines, StopsWithItsComponentAndOnDeactivationButNotOnComponentDisable) {
  auto loop = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await engine::NextFrame{};
    }
  };
  int n = 0;
  auto h = host.startRoutine(loop(n));
  t.driver.stepFrames(3);
  // One count from the start itself, then one for each of the three frames.
  EXPECT_EQ(n, 4);
  host.setEnabled(false);
  t.driver.step();
  EXPECT_EQ(n, 5) << "disabling the component alone keeps its routines";
  host.setEnabled(true);
  // Deactivating the object ends the routine for good; activating it again does not bring it back,
  // so `n` stays at 5.
  host.gameObject().setActive(false);
  EXPECT_FALSE(h.running());
  host.gameObject().setActive(true);
  t.driver.stepFrames(2);
  EXPECT_EQ(n, 5);

  auto h2 = host.startRoutine(loop(n));
  rt.destroy(host.gameObject());
  // Destruction is carried out while the frame runs, so a step is needed before the handle reports
  // it.
  t.driver.step();
  EXPECT_FALSE(h2.running());
}

TEST_F(Routines, StartOnInactiveObjectIsMisuseAndDoesNothing) {
  host.gameObject().setActive(false);
  engine::log::MisuseTrap trap;
  auto h = host.startRoutine(waitsThenMarks(j, 0));
  EXPECT_FALSE(h.running());
  t.driver.runFor(0.5);
  // Not even "begin" was written: a refused routine does not run up to its first wait.
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(trap.lines(), std::vector<std::string>{"Routine not started: 'host' is inactive"});
}

TEST_F(Routines, NestedRoutineRunsInlineAndResumesParent) {
  auto child = [](std::vector<std::string>& journal) -> Routine {
    journal.push_back("child-begin");
    co_await engine::WaitSeconds{0.5f};
    journal.push_back("child-end");
  };
  // `child` lives in the lambda object and not in the coroutine's frame, so `parent` must stay
  // alive until the routine has used it.
  auto parent = [child](std::vector<std::string>& journal) -> Routine {
    journal.push_back("parent-begin");
    co_await child(journal);
    journal.push_back("parent-end");
  };
  auto h = host.startRoutine(parent(j));
  EXPECT_EQ(j, (std::vector<std::string>{"parent-begin", "child-begin"}));
  t.driver.runFor(0.51);
  // The parent goes on in the same pass in which its child ends, with no extra frame between them.
  EXPECT_EQ(j, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
  EXPECT_FALSE(h.running());
}

TEST_F(Routines, StoppingMidWaitDestroysLocals) {
  // Its destructor reports that the coroutine's frame, with the locals in it, has been destroyed.
  struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
  };
  bool destroyed = false;
  auto body = [](bool& d) -> Routine {
    Guard g{&d};
    co_await engine::WaitSeconds{10};
  };
  auto h = host.startRoutine(body(destroyed));
  EXPECT_FALSE(destroyed);
  // Destroys the suspended coroutine at once, without a frame step.
  h.stop();
  EXPECT_TRUE(destroyed);
  h.stop();  // idempotent
}

TEST_F(Routines, RoutineCanStopItselfAndItsOwner) {
  engine::RoutineHandle self;
  auto body = [](engine::RoutineHandle& me, int& after) -> Routine {
    // This wait is needed: the body starts inside startRoutine(), before its result has been
    // assigned to `self`, which `me` refers to.
    co_await engine::NextFrame{};
    me.stop();
    ++after;  // runs to the next suspension point
    co_await engine::NextFrame{};
    ++after;
  };
  int after = 0;
  self = host.startRoutine(body(self, after));
  t.driver.stepFrames(3);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(self.running());
}

TEST_F(Routines, FutureResumesWhenSet) {
  engine::Future<int> f;
  int got = 0;
  // The future is taken by value. Copies share one state, so setting another copy resumes this
  // routine.
  auto body = [](engine::Future<int> future, int& out) -> Routine { out = co_await future; };
  host.startRoutine(body(f, got));
  t.driver.stepFrames(2);
  EXPECT_EQ(got, 0);
  // A worker thread answers through the dispatcher, as a web request would.
  std::thread worker([&] { rt.dispatcher().post([f]() mutable { f.set(42); }); });
  worker.join();
  t.driver.step();  // delivered by the dispatcher after the routine pass
  EXPECT_EQ(got, 0);
  t.driver.step();
  EXPECT_EQ(got, 42);
}

TEST_F(Routines, ExceptionIsLoggedWithOwnerName) {
  engine::log::Capture cap;
  auto body = []() -> Routine {
    co_await engine::NextFrame{};
    throw std::runtime_error("boom");
  };
  auto h = host.startRoutine(body());
  t.driver.step();
  // The exception ends the routine and does not escape from step().
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(cap.contains("host"));
  EXPECT_TRUE(cap.contains("boom"));
}

TEST_F(Routines, InvokeAndInvokeRepeating) {
  std::vector<double> at;
  host.invoke(0.1f, [&] { at.push_back(now()); });
  auto rep = host.invokeRepeating(1.0f, 1.0f, [&] { at.push_back(now()); });
  t.driver.runFor(3.05);
  // One call at 0.1 s and three repeats at 1, 2 and 3 s; each may come up to a frame late.
  ASSERT_EQ(at.size(), 4u);
  EXPECT_NEAR(at[0], 0.1, 1.0 / 60 + 1e-9);
  EXPECT_NEAR(at[1], 1.0, 1.0 / 60 + 1e-9);
  EXPECT_NEAR(at[3], 3.0, 1.0 / 60 + 1e-9);
  rep.stop();
  t.driver.runFor(2);
  EXPECT_EQ(at.size(), 4u);
}

TEST_F(Routines, InvokeRepeatingKeepsItsRateWhenTheIntervalIsNotAWholeNumberOfFrames) {
  // 0.025 s at 60 frames a second is one and a half frames: forty calls a second, not thirty.
  int calls = 0;
  host.invokeRepeating(0.025f, 0.025f, [&] { ++calls; });
  t.driver.stepFrames(60);
  // Calls are due at frames 1.5, 3, 4.5 and 6 and so land on 2, 3, 5 and 6. Rounding each wait up
  // to two frames would give only 30.
  EXPECT_EQ(calls, 40);
}

TEST_F(Routines, RoutineWhoseOwnerIsDestroyedFromAnotherRoutineStops) {
  auto& other = rt.createObject("other").addComponent<Host>();
  int ticks = 0;
  // The lambda object is gone at the end of this statement while the coroutine lives on, so it
  // captures nothing and gets what it needs as parameters.
  host.startRoutine([](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await engine::NextFrame{};
    }
  }(ticks));
  other.startRoutine([](engine::Runtime& r, engine::GameObject& victim) -> Routine {
    co_await engine::NextFrame{};
    r.destroy(victim);
  }(rt, host.gameObject()));
  t.driver.stepFrames(5);
  EXPECT_EQ(ticks, 2);  // the start, then frame one; destroyed at the end of frame one
}

TEST_F(Routines, ManyRoutinesAtOnce) {
  int done = 0;
  auto body = [](int& d, float s) -> Routine {
    co_await engine::WaitSeconds{s};
    ++d;
  };
  // Waits run from 0 to 0.49 s, ten routines for each length, so all are over within the 0.6 s
  // below.
  for (int i = 0; i < 500; ++i) host.startRoutine(body(done, 0.01f * static_cast<float>(i % 50)));
  t.driver.runFor(0.6);
  EXPECT_EQ(done, 500);
  // Finished routines are dropped from the list, not just marked as done.
  EXPECT_EQ(rt.routines().count(), 0u);
}

}  // namespace
