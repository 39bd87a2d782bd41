#pragma once
// The desktop stand-ins for the analytics SDKs: nothing leaves the machine;
// each event becomes one JSON line appended to a file, so a player or a
// developer can see what would be reported:
//   {"time":1798761600,"service":"attribution","event":"af_levelup","parameters":{"level":"5"}}
// The file is <data dir>/analytics-events.jsonl (mode 0600). A store receipt is
// written as "(withheld)". A file that cannot be written logs once until a
// write succeeds again; the game goes on.
#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "online/analytics/AnalyticsServices.h"

class AnalyticsEventFile {
 public:
  static constexpr const char* kFileName = "analytics-events.jsonl";
  /// `path` empty: <data dir>/kFileName, found at the first write.
  explicit AnalyticsEventFile(engine::Runtime& rt, std::filesystem::path path = {});

  void append(const std::string& service, const std::string& eventName, const engine::OrderedJson& parameters);
  const std::filesystem::path& path() const { return path_; }

 private:
  engine::Runtime& rt_;
  std::filesystem::path path_;
  bool failing_ = false;
};

class DesktopAttribution final : public IAttributionSdk {
 public:
  explicit DesktopAttribution(engine::Runtime& rt, std::filesystem::path path = {}) : file_(rt, std::move(path)) {}
  std::string serviceName() const override { return "attribution"; }
  void trackRichEvent(const std::string& eventName, const AttributionParams& params) override;

 private:
  AnalyticsEventFile file_;
};

class DesktopAppEvents final : public ISocialAppEvents {
 public:
  explicit DesktopAppEvents(engine::Runtime& rt, std::filesystem::path path = {}) : file_(rt, std::move(path)) {}
  void logAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                   const AppEventParams& params) override;
  void activateApp() override;
  void setAutoLogAppEventsEnabled(bool enabled) override;
  bool autoLogAppEventsEnabled() const { return autoLog_; }

 private:
  AnalyticsEventFile file_;
  bool autoLog_ = true;
};
