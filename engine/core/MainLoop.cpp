#include "engine/core/MainLoop.h"

#include <algorithm>

namespace engine {

double MainLoop::frameBudget() const {
  int fps = rt_.time().targetFrameRate > 0 ? rt_.time().targetFrameRate : 60;
  if (frameRateCap > 0) fps = std::min(fps, frameRateCap);
  if (const int idle = rt_.time().idleFrameRate;
      idle > 0 && !rt_.steadyFramesHeld() && host_.now() - lastInput_ >= kIdleAfterSeconds)
    fps = std::min(fps, idle);
  return 1.0 / fps;
}

void MainLoop::frame() {
  if (dt_ < 0) dt_ = frameBudget();

  const double start = host_.now();
  rt_.tick(static_cast<float>(dt_));
  ++frames_;
  if (rt_.quitRequested()) return;
  // After the tick: input in this frame brings the full rate back at once.
  const double budget = frameBudget();

  // Due times count from this frame's start, where game time stands now.
  const double due = rt_.secondsUntilDue();
  const bool quiet = due > budget;
  double limit = kMaxFrameSeconds;
  if (idleWait && quiet && settled_) {
    const double until = start + std::min(due, kLongestWaitSeconds);
    const double wait = until - host_.now();
    ++idleWaits_;
    if (wait > 0) host_.waitForEvent(wait);
    limit = std::min(due, kLongestWaitSeconds) + kMaxFrameSeconds;
    settled_ = false;
  } else {
    const double spent = host_.now() - start;
    if (spent < budget) host_.sleep(budget - spent);
    settled_ = quiet;
  }
  dt_ = std::clamp(host_.now() - start, 0.0, limit);
}

}  // namespace engine
