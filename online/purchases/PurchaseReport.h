#pragma once
// The reports of a completed purchase: an interface slot of the runtime
// (`rt.use<PurchaseReport>()`). The default reports to analytics
// (Analytics::trackInAppPurchase) and to the game server ("updatePurchases",
// not awaited); tests put a recorder in its place. Main thread only.
#include <memory>

#include "online/device/StoreProduct.h"

namespace engine {
class Runtime;
}

class PurchaseReport {
 public:
  virtual ~PurchaseReport() = default;
  /// The purchase, to analytics.
  virtual void trackInAppPurchase(const StoreProduct& product) = 0;
  /// The purchase and the coins it gave, to the game server.
  virtual void updatePurchases(const StoreProduct& product, int coinsRewarded) = 0;
  /// The slot's default: Analytics and the ServerCommunicator.
  static std::unique_ptr<PurchaseReport> makeDefault(engine::Runtime& rt);
};
