#pragma once
// The scheduling of local notifications before the game quits: an interface
// slot of the runtime (`rt.use<INotificationScheduler>()`). The notification
// service provides itself while it lives; the default logs that nothing was
// scheduled. Main thread only.
#include <memory>

namespace engine {
class Runtime;
}

class INotificationScheduler {
 public:
  virtual ~INotificationScheduler() = default;
  /// Schedules the game's local notifications now (main thread).
  virtual void ScheduleNotifications() = 0;
  /// The slot's default: nothing scheduled (logged).
  static std::unique_ptr<INotificationScheduler> makeDefault(engine::Runtime& rt);
};
