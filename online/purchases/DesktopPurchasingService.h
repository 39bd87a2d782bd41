#pragma once
// DesktopPurchasingService: the purchase service on a computer, where no
// phone store exists. It sells the products it is initialised with at
// made-up prices (priceForIndex, in registration order), answers the
// initialisation after `initSeconds` and a purchase after `purchaseSeconds`,
// both in game time. A purchase of a product listed in `failing` (or of any,
// with `failAll`) fails as cancelled by the player. With `answers` false it
// never finishes initialising (a store that is down).
//
// Like a phone store it keeps every purchase until the game answers
// Complete: a purchase is written to the settings store (kUnfinishedKey)
// before it is handed to the listener and removed once it is consumed, and
// what is left there (the game quit in between) is delivered again right
// after the next initialisation.
//
// QM_STORE_DELAY sets `initSeconds` ("never": no answer); QM_STORE_FAIL fails
// the purchases of the listed product ids (comma separated; "all": every one).
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "online/purchases/PurchasingService.h"

class DesktopPurchasingService final : public PurchasingService, public IStoreController, public IExtensionProvider {
 public:
  /// Store key of the purchases not yet consumed (a JSON array of {productID, transactionID}).
  static constexpr const char* kUnfinishedKey = "desktop_store_unfinished";

  struct Settings {
    float initSeconds = 1.0f;
    float purchaseSeconds = 0.6f;
    bool answers = true;
    bool failAll = false;
    std::vector<std::string> failing{};
  };
  /// Defaults, with QM_STORE_DELAY and QM_STORE_FAIL applied.
  static Settings settingsFromEnvironment();
  /// The made-up price of the product at `index` ("$0.99", "$1.99", ...).
  static std::string priceForIndex(std::size_t index);

  DesktopPurchasingService(engine::Runtime& rt, Settings settings);

  void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) override;
  std::string platformName() const override { return "Linux"; }
  const StoreProduct* withID(std::string_view id) const override;
  void InitiatePurchase(const StoreProduct& product) override;
  IAppleExtensions* apple() override { return nullptr; }

  bool initialized() const { return initialized_; }

 private:
  void finishInitializing();
  void completePurchase(const std::string& productId);
  void deliver(StoreProduct purchased);
  bool fails(const std::string& productId) const;

  engine::Runtime& rt_;
  Settings settings_;
  IStoreListener* listener_ = nullptr;
  std::vector<StoreProduct> products_;
  bool initialized_ = false;
};
