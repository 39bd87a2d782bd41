#pragma once
// A LoopHost on simulated time, for driving MainLoop in tests:
//
//   engine::testing::FakeLoopHost host;
//   engine::MainLoop loop(runtime, host);
//   host.events = {3.5};          // an input event arrives at 3.5 s
//   while (host.t < 10) loop.frame();
//
// Waits and sleeps move the clock at once; a wait ends early at the first
// scripted event inside it. Whoever plays the platform's event pump takes the
// events that arrived (take()). Frames cost no time unless the test adds some
// to `t`.
#include <vector>

#include "engine/core/MainLoop.h"

namespace engine::testing {

class FakeLoopHost final : public LoopHost {
 public:
  double t = 0;
  std::vector<double> events;  ///< arrival times, ascending
  std::vector<double> waits;   ///< every idle wait asked for

  double now() override { return t; }
  bool waitForEvent(double seconds) override {
    waits.push_back(seconds);
    const double until = t + seconds;
    for (double e : events)
      if (e > t && e <= until) {
        t = e;
        return true;
      }
    t = until;
    return false;
  }
  void sleep(double seconds) override { t += seconds; }
  /// Removes and counts the events that arrived by now.
  int take() {
    int n = 0;
    while (!events.empty() && events.front() <= t + 1e-12) {
      events.erase(events.begin());
      ++n;
    }
    return n;
  }
};

}  // namespace engine::testing
