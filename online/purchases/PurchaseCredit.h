#pragma once
// Where bought gold coins go: an interface slot of the runtime
// (`rt.use<PurchaseCredit>()`), asked at the moment a purchase completes.
// The meta game's coin service provides itself (so the currency bar and the
// popups hear of the coins); the default stores them and asks for the
// save-record upload, for a runtime in which no coin service exists yet.
// Main thread only.
#include <memory>

namespace engine {
class Runtime;
}

class PurchaseCredit {
 public:
  virtual ~PurchaseCredit() = default;
  /// Adds `amount` (at least 0) gold coins, stores them and asks for the upload.
  virtual void addGoldCoins(int amount) = 0;
  /// The slot's default: the stored gold coins.
  static std::unique_ptr<PurchaseCredit> makeDefault(engine::Runtime& rt);
};
