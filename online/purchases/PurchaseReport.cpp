/*
 * Passes the default purchase reports on: the purchase to analytics, and the purchase with its
 * coins to the game server.
 */
#include "online/purchases/PurchaseReport.h"

#include "online/analytics/Analytics.h"
#include "online/server/ServerCommunicator.h"

namespace {

class AnalyticsAndServer final : public PurchaseReport {
 public:
  void trackInAppPurchase(const StoreProduct& product) override { Analytics::trackInAppPurchase(product); }
  void updatePurchases(const StoreProduct& product, int coinsRewarded) override {
    // With no server communicator the report is dropped; nothing is queued here for later.
    if (ServerCommunicator* server = ServerCommunicator::Instance()) server->updatePurchases(product, coinsRewarded);
  }
};

}  // namespace

std::unique_ptr<PurchaseReport> PurchaseReport::makeDefault(engine::Runtime&) {
  return std::make_unique<AnalyticsAndServer>();
}
