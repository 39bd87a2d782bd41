#pragma once
// PurchaseListener: the one listener of the purchase service for the life of
// the runtime (the process, in the game), whatever popup started the
// initialisation. It keeps the store's controller and extensions once they
// come, and processes every completed purchase, also one that completes after
// the popup that started it has gone. PurchaseManager (one per popup) reaches
// it through the runtime.
//
// Initialisation: the first request registers every GameConfiguration
// IapItems product as a consumable, in list order, and initialises the
// service; requests while that is under way wait for the same answer; once
// initialised, a request is answered at once. A failed initialisation is
// logged, drops the waiting requests (their popups give up on their own), and
// the next request tries again.
//
// A completed purchase of product P (ProcessPurchase):
//   1. P's coin pack: the IapItems entry with P's id (the last one when
//      several list it). None: the purchase failed ("Purchase failed" shown,
//      nothing credited or reported) and stays with the store (Pending).
//   2. PurchaseReport::trackInAppPurchase(P).
//   3. coins = the pack's rewardCoins; for the piggy-bank product the stored
//      piggy coins clamped to 20..70, then the bank is emptied through
//      PPEconomyData::setPiggyCoinsAmount(0) (its listeners hear, the upload
//      is asked for), the full-popup flag cleared and PiggyOpened(coins) raised.
//   4. PurchaseReport::updatePurchases(P, coins).
//   5. coins through PurchaseCredit::addGoldCoins (the coin service of now).
//   6. "Purchase Successful" on the scene's screen, when there is one.
//   7. Complete.
// Steps 3 and 5 are stored in one store transaction, with P's transaction id
// among those credited, so a purchase delivered again (after a quit before the
// store heard Complete) is consumed without a second credit.
// A failed purchase shows "Purchase failed" and credits nothing.
//
// Every log line starts with kLogPrefix; none carries a receipt. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "foundation/events/GameConfiguration.h"
#include "online/purchases/PurchasingService.h"

class PurchaseListener final : public engine::Service, public IStoreListener {
 public:
  static constexpr const char* kLogPrefix = "Purchasing: ";
  static constexpr const char* kAlertPopupPath = "Popups/AlertPopup";
  static constexpr const char* kPurchaseSuccessful = "Purchase Successful";
  static constexpr const char* kPurchaseFailed = "Purchase failed";
  /// Store key of the transaction ids credited last ("id;id;..."), and how many it keeps.
  static constexpr const char* kCreditedKey = "purchases_credited";
  static constexpr std::size_t kCreditedKept = 32;

  explicit PurchaseListener(engine::Runtime& rt) : rt_(rt) {}

  /// The listener of `rt` (made on first use).
  static PurchaseListener& of(engine::Runtime& rt) { return rt.service<PurchaseListener>(); }

  /// Answers `callback` with the controller once the store is initialised (see
  /// the header comment); `config` gives the products on the first request.
  void initialize(const GameConfiguration& config, std::function<void(IStoreController&)> callback);
  /// The controller and the extensions are both set.
  bool initialized() const { return controller_ != nullptr && extensions_ != nullptr; }
  /// The controller; null before initialisation.
  IStoreController* controller() const { return controller_; }
  /// An initialisation request is waiting for the store's answer.
  bool initializing() const { return initializing_; }

  /// Starts buying `productId` (see PurchaseManager::BuyProductID).
  void buy(const std::string& productId);
  /// See PurchaseManager::RestorePurchases.
  void restore();

  // IStoreListener
  void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) override;
  void OnInitializeFailed(InitializationFailureReason reason) override;
  PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override;
  void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;

  const char* name() const override { return "purchase listener"; }

 private:
  void alert(const char* text);
  bool alreadyCredited(const std::string& transactionID) const;
  void rememberCredited(const std::string& transactionID);

  engine::Runtime& rt_;
  std::vector<IAPItem> items_;
  IStoreController* controller_ = nullptr;
  IExtensionProvider* extensions_ = nullptr;
  bool initializing_ = false;
  std::vector<std::function<void(IStoreController&)>> waiting_;
};
