#pragma once
// Deterministic frame stepping for headless tests and tools.
//
//   engine::testing::TestRuntime t;          // Runtime + fake wall clock
//   t.driver.runFor(1.0);                    // 60 frames of 1/60 s
//   t.driver.step();                         // one frame
// Each frame advances the fake wall clock by the same step, so routines,
// tweens, delayed calls, the dispatcher and wall-clock readers agree.
#include <chrono>
#include <memory>

#include "engine/core/Runtime.h"

namespace engine::testing {

class FrameDriver {
 public:
  explicit FrameDriver(Runtime& rt, float stepSeconds = 1.f / 60.f) : rt_(rt), step_(stepSeconds) {}

  /// One frame of `dt` seconds (default: the fixed step).
  void step(float dt = -1) {
    if (dt < 0) dt = step_;
    if (auto* fake = dynamic_cast<FakeWallClock*>(&rt_.clock())) fake->advance(std::chrono::duration<double>(dt));
    rt_.tick(dt);
  }
  void stepFrames(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  /// Whole fixed steps until at least `seconds` have passed.
  void runFor(double seconds) {
    const double end = rt_.time().time + seconds - 1e-9;
    while (rt_.time().time < end) step();
  }
  /// Steps until `pred` holds or `maxSeconds` pass; answers whether it held.
  template <class Pred>
  bool runUntil(Pred pred, double maxSeconds = 10) {
    const double end = rt_.time().time + maxSeconds;
    while (!pred()) {
      if (rt_.time().time >= end) return false;
      step();
    }
    return true;
  }
  /// For tests against a real peer (a socket server): steps frames until
  /// `pred` holds, waiting up to 5 ms of real time before each frame for work
  /// that other threads post to the dispatcher. False after `realTimeout`.
  template <class Pred>
  bool runUntilReal(Pred pred, std::chrono::milliseconds realTimeout = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + realTimeout;
    while (!pred()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      rt_.dispatcher().waitForWork(std::chrono::milliseconds(5));
      step();
    }
    return true;
  }
  float stepSeconds() const { return step_; }

 private:
  Runtime& rt_;
  float step_;
};

/// A Runtime on a fake wall clock with its driver; one per test.
struct TestRuntime {
  FakeWallClock* clock;
  Runtime runtime;
  FrameDriver driver;

  TestRuntime() : TestRuntime(std::make_unique<FakeWallClock>()) {}
  explicit TestRuntime(std::unique_ptr<FakeWallClock> c) : clock(c.get()), runtime(std::move(c)), driver(runtime) {}
};

}  // namespace engine::testing
