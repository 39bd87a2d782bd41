#pragma once
// The two outside analytics services as the game calls them: the attribution
// SDK (events with string parameters) and the social network's app events
// (parameters of ints and strings). Parameters keep the order they are given in.
// Both are interface slots of the runtime (`rt.use<IAttributionSdk>()`); until
// the SDKs are provided, the desktop stand-ins write each event to
// <data dir>/analytics-events.jsonl (DesktopAnalytics.h).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using AttributionParams = std::vector<std::pair<std::string, std::string>>;
using AppEventValue = std::variant<int, std::string>;
using AppEventParams = std::vector<std::pair<std::string, AppEventValue>>;

namespace engine {
class Runtime;
}

class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  /// The service's name as the log lines show it.
  virtual std::string serviceName() const = 0;
  virtual void trackRichEvent(const std::string& eventName, const AttributionParams& params) = 0;
  /// The slot's default: the desktop event file.
  static std::unique_ptr<IAttributionSdk> makeDefault(engine::Runtime& rt);
};

class ISocialAppEvents {
 public:
  virtual ~ISocialAppEvents() = default;
  /// One app event; `valueToSum` is what the service adds up (the game passes none).
  virtual void logAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                           const AppEventParams& params) = 0;
  /// The app came to the foreground.
  virtual void activateApp() = 0;
  /// Whether the SDK reports its own automatic events (installs, sessions).
  virtual void setAutoLogAppEventsEnabled(bool enabled) = 0;
  /// The slot's default: the desktop event file.
  static std::unique_ptr<ISocialAppEvents> makeDefault(engine::Runtime& rt);
};
