#pragma once
// Desktop stand-ins for the phone's notifications and runtime calls.
//
// DesktopNotifications keeps the scheduled notifications in memory (for tests
// and a debug view) and logs one line per schedule and per cancel; nothing
// is ever shown. DesktopPlatformBridge: the window is the activity; the
// clipboard and the toast are the engine's; the UI thread is the main thread;
// exit ends the main loop after this frame, so the quit sequence runs.
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "online/device/LocalNotifications.h"
#include "online/device/PlatformBridge.h"

class DesktopNotifications final : public ILocalNotifications {
 public:
  struct Scheduled {
    std::string channelId;
    LocalNotification notification;
  };

  explicit DesktopNotifications(engine::Runtime& rt) : rt_(rt) {}

  void registerChannel(const NotificationChannel& channel) override;
  void send(const LocalNotification& notification, const std::string& channelId) override;
  void cancelAllDisplayed() override {}
  void cancelAllScheduled() override;

  const std::vector<NotificationChannel>& channels() const { return channels_; }
  const std::vector<Scheduled>& scheduled() const { return scheduled_; }

 private:
  engine::Runtime& rt_;
  std::vector<NotificationChannel> channels_;
  std::vector<Scheduled> scheduled_;
};

class DesktopPlatformBridge final : public IPlatformBridge {
 public:
  explicit DesktopPlatformBridge(engine::Runtime& rt) : rt_(rt) {}

  bool hasCurrentActivity() const override { return !rt_.shutDown(); }
  void setClipboardPlainText(const std::string& label, const std::string& text) override;
  void runOnUiThread(std::function<void()> fn) override { fn(); }
  void toast(const std::string& text, int duration) override;
  void exit(int status) override;

 private:
  engine::Runtime& rt_;
};
