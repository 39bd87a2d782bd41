#pragma once
// Runs the routines of one Runtime. Internal to the engine: game code starts
// routines through Component::startRoutine.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameTime& time) : time_(time) {}
  ~RoutineScheduler();

  /// Runs `r` up to its first wait; `owner` may be null (owned by the runtime).
  RoutineHandle start(Routine r, Component* owner);
  /// Resumes every routine whose wait (other than EndOfFrame) is over.
  void resumeDue();
  /// Resumes routines waiting for the end of the frame.
  void resumeEndOfFrame();
  /// Stops every routine owned by `owner`.
  void stopOwnedBy(const Component* owner);
  void stopAll();
  std::size_t count() const;
  /// Game seconds until a routine is due: 0 for those waiting a frame, the
  /// end of the frame or a condition; Service::kNever-like 1e30 for none.
  double secondsUntilDue() const;
  /// The owner of the routine due soonest within `within` seconds, and how it
  /// waits ("" if none); `dueIn` gets when.
  std::string dueReason(double within, double* dueIn = nullptr) const;

  const FrameTime& time() const { return time_; }
  static void stop(const std::shared_ptr<detail::RoutineState>& s);

 private:
  /// Seconds until `s` needs a frame (0: the next one), -1 for never.
  double dueIn(const detail::RoutineState& s) const;
  void resume(const std::shared_ptr<detail::RoutineState>& s);
  void finish(const std::shared_ptr<detail::RoutineState>& s);
  void compact();

  const FrameTime& time_;
  std::vector<std::shared_ptr<detail::RoutineState>> states_;
};

}  // namespace engine
