#pragma once
// PurchaseManager: the purchase component that each coin-store and
// piggy-bank popup carries. The connection to the store is shared by all of
// them and outlives them (PurchaseListener.h): a purchase started in a popup
// that has closed since is still credited.
//
//   manager.InitializePurchasing([ref](IStoreController& store) { ... });  // at once when initialised
//   manager.BuyProductID(PiggyBankLimits::productID);
//
// Callbacks are dropped when this component has gone before the store
// answers. Main thread only.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "foundation/events/GameConfiguration.h"
#include "online/purchases/PurchasingService.h"

class PurchaseManager : public engine::Component {
 public:
  /// The products to register (its IapItems) and to credit.
  const GameConfiguration* gameConfiguration = &GameConfiguration::Shipped();

  /// Raised with the coins paid out when the piggy bank was bought (per
  /// runtime: `runtime().signal<PurchaseManager::PiggyOpened>()`).
  struct PiggyOpened : engine::Event<int> {};

  /// Calls `callback` with the store's controller once the store is
  /// initialised: at once when it already is.
  void InitializePurchasing(std::function<void(IStoreController&)> callback);
  bool IsInitialized() const;
  /// Starts buying the product. Before initialisation, or for a product the
  /// store does not know or does not sell now, only a log line.
  void BuyProductID(const std::string& productId);
  /// The same as BuyProductID.
  void BuyConsumable(const std::string& productID) { BuyProductID(productID); }
  /// Asks the Apple store to deliver earlier purchases again; elsewhere a log line.
  void RestorePurchases();
};
