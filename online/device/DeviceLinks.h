#pragma once
// The phone's notifications and runtime calls, per runtime. Until something
// else is set, the desktop stand-ins serve (DesktopDevice.h). Set pointers are
// not owned; an implementer clears itself (null) when it goes. Main thread only.
#include <memory>

#include "engine/core/Runtime.h"
#include "online/device/DesktopDevice.h"

class DeviceLinks : public engine::Service {
 public:
  explicit DeviceLinks(engine::Runtime& rt) : desktopNotifications_(rt), desktopBridge_(rt) {}
  static DeviceLinks& current() { return engine::Runtime::current().service<DeviceLinks>(); }

  ILocalNotifications& notifications() { return notifications_ ? *notifications_ : desktopNotifications_; }
  void setNotifications(ILocalNotifications* n) { notifications_ = n; }
  IPlatformBridge& bridge() { return bridge_ ? *bridge_ : desktopBridge_; }
  void setBridge(IPlatformBridge* b) { bridge_ = b; }

  /// The stand-in (what it has scheduled, for a debug view).
  DesktopNotifications& desktopNotifications() { return desktopNotifications_; }

 private:
  ILocalNotifications* notifications_ = nullptr;
  IPlatformBridge* bridge_ = nullptr;
  DesktopNotifications desktopNotifications_;
  DesktopPlatformBridge desktopBridge_;
};
