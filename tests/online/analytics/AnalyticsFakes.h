/*
 * Records analytics calls as plain text, so a test can compare whole event lists at once. One
 * object plays both SDKs: their events share one list in call order, tagged by service, while
 * activation and the automatic-event switch go to a second list. The fixture provides it under
 * both interfaces and turns the development-build flag off, since such a build reports nothing.
 * Both lists keep growing until clear() is called.
 */
#pragma once
// Recording stand-ins for both analytics SDKs, linked into a test runtime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/FrameDriver.h"
#include "online/analytics/AnalyticsServices.h"
#include "online/analytics/AnalyticsSettings.h"

struct RecordedEvent {
  std::string service;  // "attribution" or "social"
  std::string name;
  std::string params;  // "k=v;k=v" in the order given; social ints as i:N, strings as s:TEXT
  bool operator==(const RecordedEvent&) const = default;
};

// GoogleTest prints events through this when a comparison fails.
inline std::ostream& operator<<(std::ostream& os, const RecordedEvent& e) {
  return os << e.service << " " << e.name << " {" << e.params << "}";
}

struct RecordingAnalytics final : IAttributionSdk, ISocialAppEvents {
  std::vector<RecordedEvent> events;
  std::vector<std::string> calls;  // activateApp, autoLog on/off

  std::string serviceName() const override { return "attribution"; }
  void trackRichEvent(const std::string& name, const AttributionParams& params) override {
    std::string p;
    // The separator goes before each pair but the first: a=1 and b=2 give a=1;b=2.
    for (const auto& [k, v] : params) p += (p.empty() ? "" : ";") + k + "=" + v;
    events.push_back({"attribution", name, p});
  }
  void logAppEvent(const std::string& name, std::optional<float> valueToSum, const AppEventParams& params) override {
    std::string p;
    for (const auto& [k, v] : params) {
      p += (p.empty() ? "" : ";") + k + "=";
      if (const int* i = std::get_if<int>(&v))
        p += "i:" + std::to_string(*i);
      else
        p += "s:" + std::get<std::string>(v);
    }
    // Notes that a value was passed, not its amount.
    if (valueToSum) p += ";valueToSum";
    events.push_back({"social", name, p});
  }
  void activateApp() override { calls.push_back("activateApp"); }
  void setAutoLogAppEventsEnabled(bool on) override { calls.push_back(on ? "autoLog on" : "autoLog off"); }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.name);
    return out;
  }
  void clear() {
    events.clear();
    calls.clear();
  }
};

/// A runtime whose analytics go to `sdk`, in a build that may report.
class AnalyticsFixture : public ::testing::Test {
 protected:
  // Both members are already built when this body runs, so sdk can be provided although it is
  // declared after t.
  AnalyticsFixture() {
    t.runtime.provide<IAttributionSdk>(sdk);
    t.runtime.provide<ISocialAppEvents>(sdk);
    t.runtime.service<AnalyticsSettings>().setDevelopmentBuild(false);
  }
  engine::testing::TestRuntime t;
  RecordingAnalytics sdk;
};
