#pragma once
// The phone's local notifications as the game uses them: channels, scheduled
// notifications and cancelling them all. An interface slot of the runtime
// (`rt.use<ILocalNotifications>()`); the default is the desktop stand-in,
// which keeps them in memory (DesktopDevice.h).
#include <memory>
#include <string>

#include "engine/core/Time.h"

namespace engine {
class Runtime;
}

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  /// 4 is "high".
  int importance = 4;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  /// 2 is the big-text style.
  int style = 2;
  /// When it shows; the phone shows it in local time.
  engine::SystemTime fireTime;
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  /// Registering a channel again replaces it.
  virtual void registerChannel(const NotificationChannel& channel) = 0;
  virtual void send(const LocalNotification& notification, const std::string& channelId) = 0;
  virtual void cancelAllDisplayed() = 0;
  virtual void cancelAllScheduled() = 0;
  /// The slot's default: DesktopNotifications.
  static std::unique_ptr<ILocalNotifications> makeDefault(engine::Runtime& rt);
};
