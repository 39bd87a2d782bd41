#pragma once
// The analytics the booster shop reports: an interface slot of the runtime
// (`rt.use<ShopAnalytics>()`). The economy provides it; the default logs the
// event and marks the first expenditure tracked. Main thread only.
#include <memory>
#include <string>

namespace engine {
class Runtime;
}

class ShopAnalytics {
 public:
  virtual ~ShopAnalytics() = default;
  /// The first coin expenditure after a purchase; the tracking state becomes Tracked.
  virtual void trackFirstExpenditure(const std::string& item) = 0;
  /// The slot's default: logged, and marked tracked.
  static std::unique_ptr<ShopAnalytics> makeDefault(engine::Runtime& rt);
};
