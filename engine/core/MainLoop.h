#pragma once
// The desktop main loop's pacing, apart from SDL so tests can drive it with a
// fake clock.
//
// After each frame the loop asks the runtime how long until the next frame
// has work (Runtime::secondsUntilDue). When that is more than a frame away it
// waits for the next event or that time, whichever comes first; otherwise it
// keeps the target frame rate. Before it waits, one more frame runs at the
// frame rate (the settling frame), so code in update() that reacts to what
// the last frame changed still sees it at once; a still screen then ticks no
// frame at all. The next frame ticks with the real time that passed, so game
// time stays exact: a 2 s wait ends after 2 s, however the loop slept. Busy
// frames are clamped to kMaxFrameSeconds (a stall does not make the game jump).
// A screen with an idle frame rate (FrameTime::idleFrameRate) runs at that rate
// once no input has come for kIdleAfterSeconds.
#include "engine/core/Runtime.h"

namespace engine {

/// What the loop needs of the platform.
class LoopHost {
 public:
  virtual ~LoopHost() = default;
  /// Monotonic seconds.
  virtual double now() = 0;
  /// Waits until an event is queued or `seconds` pass; true when one is queued.
  virtual bool waitForEvent(double seconds) = 0;
  /// Sleeps `seconds` (frame pacing).
  virtual void sleep(double seconds) = 0;
};

class MainLoop {
 public:
  static constexpr float kMaxFrameSeconds = 0.1f;
  /// A wait with nothing due still ends after this long (a clock that never
  /// sees an endless wait).
  static constexpr double kLongestWaitSeconds = 3600.0;
  /// Seconds without input before a screen's idle frame rate applies.
  static constexpr double kIdleAfterSeconds = 2.0;

  MainLoop(Runtime& rt, LoopHost& host) : rt_(rt), host_(host) {}

  /// Sleeping while nothing is due (default on); off ticks at the frame rate.
  bool idleWait = true;
  /// Caps the frame rate (a minimised window: 10).
  int frameRateCap = 0;

  /// One frame, then the wait before the next.
  void frame();
  /// The player's input came now (the platform calls it for each event).
  void noteInput() { lastInput_ = host_.now(); }
  /// Frames until quit is requested.
  void run() {
    while (!rt_.quitRequested()) frame();
  }

  /// Frames that slept because nothing was due, and frames ticked.
  std::uint64_t idleWaits() const { return idleWaits_; }
  std::uint64_t frames() const { return frames_; }

 private:
  double frameBudget() const;

  Runtime& rt_;
  LoopHost& host_;
  double dt_ = -1;
  bool settled_ = false;
  double lastInput_ = -kIdleAfterSeconds;  // no input yet: idle from the start  // the last frame was the settling one:
                                           // nothing due since
  std::uint64_t idleWaits_ = 0, frames_ = 0;
};

}  // namespace engine
