#pragma once
// Analytics, as far as the economy reports: an interface slot of the runtime
// (`rt.use<IEconomyAnalytics>()`). The app provides the online analytics; the
// default logs the event and marks the first expenditure tracked
// (desktop/StandIns.h). Main thread only.
#include <memory>
#include <string>

namespace engine {
class Runtime;
}

class IEconomyAnalytics {
 public:
  virtual ~IEconomyAnalytics() = default;
  /// The first coin expenditure after a purchase ("Lives"); the tracking state becomes Tracked.
  virtual void trackFirstExpenditure(const std::string& item) = 0;
  /// The slot's default: logged, and marked tracked.
  static std::unique_ptr<IEconomyAnalytics> makeDefault(engine::Runtime& rt);
};
