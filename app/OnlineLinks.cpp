/*
 * Makes one Adapter the target of the economy's notification and analytics calls and the runtime's
 * LevelFlowAnalytics, then passes each call on to NotificationManager or Analytics. The
 * constructor registers the object in all three places, and the destructor undoes that.
 */
#include "app/OnlineLinks.h"

#include "online/analytics/Analytics.h"
#include "online/device/NotificationManager.h"

namespace online_links {

Adapter::Adapter(engine::Runtime& rt) : rt_(rt) {
  auto& economy = rt.service<EconomyLinks>();
  economy.setNotifications(this);
  economy.setAnalytics(this);
  rt.provide<LevelFlowAnalytics>(*this);
}

// The links were made before this adapter, so they are still there.
Adapter::~Adapter() {
  if (auto* economy = rt_.findService<EconomyLinks>()) {
    // Cleared only while the slot still holds this adapter, so a target set later by other code
    // stays in place.
    if (&economy->notifications() == this) economy->setNotifications(nullptr);
    if (&economy->analytics() == this) economy->setAnalytics(nullptr);
  }
  rt_.withdraw<LevelFlowAnalytics>(*this);
}

void Adapter::Initialize(const GameConfiguration& config) {
  // With no manager instance the call is dropped.
  if (NotificationManager* n = NotificationManager::Instance()) n->Initialize(config);
}

void Adapter::CancelNotification() {
  if (NotificationManager* n = NotificationManager::Instance()) n->CancelNotification();
}

void Adapter::trackFirstExpenditure(const std::string& item) { Analytics::trackFirstExpenditure(item); }
void Adapter::trackLevelStarted(int levelNumber) { Analytics::trackLevelStarted(levelNumber); }
void Adapter::trackLevelFailed() { Analytics::trackLevelFailed(); }
void Adapter::trackLevelUp() { Analytics::trackLevelUp(); }

Adapter& install(engine::Runtime& rt) { return rt.service<Adapter>(); }

}  // namespace online_links
