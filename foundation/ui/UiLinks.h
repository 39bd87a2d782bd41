#pragma once
// Links from the screens to services built later: the scheduling of local
// notifications before the game quits. One set per runtime; the implementer
// sets itself when it starts and clears itself (null) when it is destroyed.
// While nothing is set, quitting logs that no notifications were scheduled.
#include "engine/core/Runtime.h"

/// Implemented by the notification service.
class INotificationScheduler {
 public:
  virtual ~INotificationScheduler() = default;
  /// Schedules the game's local notifications now (main thread).
  virtual void ScheduleNotifications() = 0;
};

class UiLinks : public engine::Service {
 public:
  static UiLinks& current() { return engine::Runtime::current().service<UiLinks>(); }

  INotificationScheduler* notifications() const { return notifications_; }
  void setNotifications(INotificationScheduler* n) { notifications_ = n; }

 private:
  INotificationScheduler* notifications_ = nullptr;
};
