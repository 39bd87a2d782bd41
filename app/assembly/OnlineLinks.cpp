/*
 * Registers one Adapter with the runtime under three interfaces and forwards their calls to
 * NotificationManager and Analytics. The adapter keeps only the runtime reference, which its
 * destructor needs to withdraw the same three registrations.
 */
#include "app/assembly/OnlineLinks.h"

#include "online/analytics/Analytics.h"
#include "online/device/NotificationManager.h"

namespace online_links {

Adapter::Adapter(engine::Runtime& rt) : rt_(rt) {
  rt.provide<ILivesNotifications>(*this);
  rt.provide<IEconomyAnalytics>(*this);
  rt.provide<LevelFlowAnalytics>(*this);
}

Adapter::~Adapter() {
  // One withdrawal for each provide in the constructor; an interface added there needs its line
  // here too.
  rt_.withdraw<ILivesNotifications>(*this);
  rt_.withdraw<IEconomyAnalytics>(*this);
  rt_.withdraw<LevelFlowAnalytics>(*this);
}

void Adapter::Initialize(const GameConfiguration& config) {
  if (NotificationManager* n = NotificationManager::Instance()) n->Initialize(config);
}

void Adapter::CancelNotification() {
  if (NotificationManager* n = NotificationManager::Instance()) n->CancelNotification();
}

void Adapter::trackFirstExpenditure(const std::string& item) { Analytics::trackFirstExpenditure(item); }
void Adapter::trackLevelStarted(int levelNumber) { Analytics::trackLevelStarted(levelNumber); }
void Adapter::trackLevelFailed() { Analytics::trackLevelFailed(); }
void Adapter::trackLevelUp() { Analytics::trackLevelUp(); }

// Asking for the service is what brings the adapter, and so its registrations, into being.
Adapter& install(engine::Runtime& rt) { return rt.service<Adapter>(); }

}  // namespace online_links
