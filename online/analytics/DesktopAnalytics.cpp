/*
 * Turns attribution and social app events into JSON and appends them to a local file, one object
 * per line. Both services build their parameters first and hand them to an AnalyticsEventFile,
 * which adds the time, service and event name. Each service has its own writer, so the path and
 * failure state are not shared between them.
 */
#include "online/analytics/DesktopAnalytics.h"

#include "engine/core/Log.h"
#include "engine/files/Paths.h"

namespace {
// Parameters that carry a secret; the file shows that one was there, not its value.
bool isSecret(const std::string& key) { return key == "af_receipt_id"; }
}  // namespace

AnalyticsEventFile::AnalyticsEventFile(engine::Runtime& rt, std::filesystem::path path)
    : rt_(rt), path_(std::move(path)) {}

void AnalyticsEventFile::append(const std::string& service, const std::string& eventName,
                                const engine::OrderedJson& parameters) {
  // Resolved at the first append and then kept; while no data directory is found path_ stays
  // empty, so this event is dropped and the next one asks again.
  if (path_.empty()) {
    const auto dir = engine::files::dataDir();
    if (dir.empty()) {
      if (!failing_) engine::log::warn("Analytics: no data directory; events are not written");
      failing_ = true;
      return;
    }
    path_ = dir / kFileName;
  }
  engine::OrderedJson line = engine::OrderedJson::object();
  line["time"] = rt_.clock().unixSeconds();
  line["service"] = service;
  line["event"] = eventName;
  line["parameters"] = parameters;
  const bool ok = engine::files::appendFile(path_, engine::json::dump(line) + "\n");
  // failing_ covers both a missing directory and a failed write, so a run of failures logs one
  // warning and a success re-arms it.
  if (!ok && !failing_) engine::log::warn("Analytics: cannot write {}; events are not kept", path_.string());
  failing_ = !ok;
}

void DesktopAttribution::trackRichEvent(const std::string& eventName, const AttributionParams& params) {
  engine::OrderedJson p = engine::OrderedJson::object();
  for (const auto& [key, value] : params) p[key] = isSecret(key) ? std::string("(withheld)") : value;
  file_.append(serviceName(), eventName, p);
}

void DesktopAppEvents::logAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                                   const AppEventParams& params) {
  engine::OrderedJson p = engine::OrderedJson::object();
  for (const auto& [key, value] : params) std::visit([&p, &key](const auto& v) { p[key] = v; }, value);
  // Set after the parameters, so it replaces a parameter of the same name.
  if (valueToSum) p["_valueToSum"] = *valueToSum;
  file_.append("social", eventName, p);
}

void DesktopAppEvents::activateApp() { engine::log::debug("Analytics: social app events: app activated"); }

void DesktopAppEvents::setAutoLogAppEventsEnabled(bool enabled) {
  autoLog_ = enabled;
  engine::log::debug("Analytics: social automatic events {}", enabled ? "on" : "off");
}

std::unique_ptr<IAttributionSdk> IAttributionSdk::makeDefault(engine::Runtime& rt) {
  return std::make_unique<DesktopAttribution>(rt);
}
std::unique_ptr<ISocialAppEvents> ISocialAppEvents::makeDefault(engine::Runtime& rt) {
  return std::make_unique<DesktopAppEvents>(rt);
}
