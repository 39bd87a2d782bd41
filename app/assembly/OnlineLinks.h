#pragma once
// The economy's and the level flow's slots (ILivesNotifications,
// IEconomyAnalytics, LevelFlowAnalytics) filled with the online services: the
// lives service's notification calls reach NotificationManager; the first
// expenditure, level starts, failures and level-ups reach Analytics. install()
// provides them for a runtime once; they serve until the runtime goes.
// Main thread only.
#include <string>

#include "board/screen/LevelFlowAnalytics.h"
#include "engine/core/Runtime.h"
#include "meta/economy/EconomyAnalytics.h"
#include "meta/economy/LivesNotifications.h"

namespace online_links {

class Adapter final : public engine::Service,
                      public ILivesNotifications,
                      public IEconomyAnalytics,
                      public LevelFlowAnalytics {
 public:
  explicit Adapter(engine::Runtime& rt);
  ~Adapter() override;
  Adapter(const Adapter&) = delete;
  Adapter& operator=(const Adapter&) = delete;

  // ILivesNotifications: nothing once the notification manager has shut down (quit).
  void Initialize(const GameConfiguration& config) override;
  void CancelNotification() override;
  // IEconomyAnalytics
  void trackFirstExpenditure(const std::string& item) override;
  // LevelFlowAnalytics
  void trackLevelStarted(int levelNumber) override;
  void trackLevelFailed() override;
  void trackLevelUp() override;

 private:
  engine::Runtime& rt_;
};

/// Links the online services into `rt`'s seams; a second call changes nothing.
Adapter& install(engine::Runtime& rt);

}  // namespace online_links
