/*
 * Serves the notification and platform interfaces on the desktop: notifications go into a list and
 * the log, while clipboard, toast and exit are passed on to the engine's services and runtime. The
 * two makeDefault functions at the end tie these classes to their interfaces.
 */
#include "online/device/DesktopDevice.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/os/Clipboard.h"
#include "engine/os/Toast.h"
#include "foundation/data/DateEncoding.h"

void DesktopNotifications::registerChannel(const NotificationChannel& channel) {
  auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
  // Replaced in place, so a channel keeps its position and an id occurs once in the list.
  if (auto it = std::find_if(channels_.begin(), channels_.end(), same); it != channels_.end())
    *it = channel;
  else
    channels_.push_back(channel);
}

void DesktopNotifications::send(const LocalNotification& notification, const std::string& channelId) {
  scheduled_.push_back({channelId, notification});
  // The offset is taken for the fire time, not for now, so a daylight-saving change in between
  // still gives the right local hour.
  const auto at =
      DateEncoding::formatLocalDateTime(notification.fireTime, rt_.clock().localOffset(notification.fireTime));
  engine::log::info("Notifications: scheduled on {} for {}: \"{}\"", channelId, at, notification.text);
}

void DesktopNotifications::cancelAllScheduled() {
  // Logged before the clear, which would make the count 0.
  engine::log::info("Notifications: cancelled {} scheduled", scheduled_.size());
  scheduled_.clear();
}

void DesktopPlatformBridge::setClipboardPlainText(const std::string& /*label*/, const std::string& text) {
  rt_.service<engine::os::Clipboard>().setText(text);
}

void DesktopPlatformBridge::toast(const std::string& text, int duration) {
  constexpr float kLongSeconds = 3.5f;
  rt_.service<engine::os::Toast>().show(text, duration == 0 ? engine::os::Toast::kShortSeconds : kLongSeconds);
}

void DesktopPlatformBridge::exit(int status) {
  engine::log::info("Exit with status {}", status);
  rt_.requestQuit();
}

std::unique_ptr<ILocalNotifications> ILocalNotifications::makeDefault(engine::Runtime& rt) {
  return std::make_unique<DesktopNotifications>(rt);
}
std::unique_ptr<IPlatformBridge> IPlatformBridge::makeDefault(engine::Runtime& rt) {
  return std::make_unique<DesktopPlatformBridge>(rt);
}
