#pragma once
// StorePopup ("Popups/StorePopup"): the coin store.
//
// First frame: subscribes to the coin service, asks its PurchaseManager to
// initialise the store and starts a 5 s timer. When the store answers, the loader makes
// way for the two packs with their prices. When 5 s pass with the loader
// still up (the store did not answer), the popup closes and offers a retry on
// the screen that showed it, whose retry opens the store again there. A coin
// change while it is open plays "CoinsPopButton". An answer that arrives once
// the popup is closing or gone is dropped; a purchase completed then is still
// credited (PurchaseListener.h).
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/ui/Popup.h"
#include "meta/economy/PurchasableItem.h"
#include "online/purchases/PurchasingService.h"

class CoinsSystem;
class PlaySound;
class PurchaseManager;

class StorePopup : public Popup {
 public:
  static constexpr float kGiveUpSeconds = 5.0f;
  static constexpr const char* kRetryPopupPath = "Popups/retry_popup";

  const GameConfiguration* GameConfig = &GameConfiguration::Shipped();
  /// The runtime's coin service when null.
  CoinsSystem* coinsSystem = nullptr;
  /// The product list, shown once the store answers.
  engine::Ref<engine::GameObject> GOCoins;
  /// The waiting indicator.
  engine::Ref<engine::GameObject> GOLoader;
  engine::Ref<PurchasableItem> item1;
  engine::Ref<PurchasableItem> item2;
  /// Plays the coin sound.
  engine::Ref<PlaySound> playSound;
  /// Initialises the store and buys (on the layout's root).
  engine::Ref<PurchaseManager> purchaseManager;

  /// The purchase service's answer: shows the packs with their prices.
  void onPurchaseManagerInitialized(const IStoreController& store);
  /// A pack's buy button.
  void btnPurchaseCoinsPressed(const std::string& productID);
  void OnCloseButtonPressed() { Close(); }

  bool loaderShown() const;

 protected:
  void onPopupStart() override;

 private:
  void giveUp();
  CoinsSystem& coins();

  engine::ScopedConnection coinsConnection_;
  engine::RoutineHandle giveUpTimer_;
};
