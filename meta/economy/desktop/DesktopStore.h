#pragma once
// DesktopStore: the purchase service on a computer, where no real store
// exists. It sells the coin packs of GameConfiguration::IapItems at made-up
// prices, answers the initialisation after `initSeconds` and completes a
// purchase after `purchaseSeconds`: the pack's coins go to the coin service
// and "Purchase Successful" shows on the scene's screen. With `answers`
// false it never finishes initialising (a store that is down), so the coin
// store's give-up and retry can be seen.
//
// QM_STORE_DELAY sets `initSeconds` for the game ("never": no answer).
// Delays are game time, driven by the runtime's own routines.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "foundation/events/GameConfiguration.h"
#include "meta/economy/PurchaseService.h"

class DesktopStore final : public IPurchaseService, public IStoreController {
 public:
  struct Settings {
    float initSeconds = 1.0f;
    float purchaseSeconds = 0.6f;
    bool answers = true;
  };
  /// Defaults, with QM_STORE_DELAY applied.
  static Settings settingsFromEnvironment();

  DesktopStore(engine::Runtime& rt, const GameConfiguration& config, Settings settings);

  void InitializePurchasing(std::function<void(const IStoreController&)> onInitialized) override;
  void BuyProductID(const std::string& productId) override;
  const StoreProduct* product(std::string_view id) const override;

  bool initialized() const { return initialized_; }
  /// The made-up price of the pack at `index` of the configuration ("$0.99", "$1.99", ...).
  static std::string priceForIndex(std::size_t index);

 private:
  void finishInitializing();
  void completePurchase(const std::string& productId);

  engine::Runtime& rt_;
  const GameConfiguration& config_;
  Settings settings_;
  std::vector<StoreProduct> products_;
  std::vector<std::function<void(const IStoreController&)>> waiting_;
  bool initialized_ = false;
  bool initializing_ = false;
};
