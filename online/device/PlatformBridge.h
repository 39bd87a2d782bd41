#pragma once
// The calls into the phone's runtime that the game makes directly: the
// current activity, the clipboard, a toast on the UI thread and the process
// exit. An interface slot of the runtime (`rt.use<IPlatformBridge>()`); the
// default is the desktop bridge (DesktopDevice.h).
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Runtime;
}

class IPlatformBridge {
 public:
  virtual ~IPlatformBridge() = default;
  /// False while the app has no activity (starting, finishing).
  virtual bool hasCurrentActivity() const = 0;
  virtual void setClipboardPlainText(const std::string& label, const std::string& text) = 0;
  virtual void runOnUiThread(std::function<void()> fn) = 0;
  /// `duration` 0 is short, 1 long.
  virtual void toast(const std::string& text, int duration) = 0;
  /// Ends the app with `status`.
  virtual void exit(int status) = 0;
  /// The slot's default: DesktopPlatformBridge.
  static std::unique_ptr<IPlatformBridge> makeDefault(engine::Runtime& rt);
};
