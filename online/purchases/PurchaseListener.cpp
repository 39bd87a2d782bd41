/*
 * Stands between the popups and the store: it joins initialisation requests into one, hands
 * purchases to the controller and turns completed ones into gold. Control goes out through
 * initialize, buy and restore and comes back through the IStoreListener methods, possibly before
 * the outgoing call has returned. ProcessPurchase looks packs up in the item list that initialize
 * copied, and a list of credited transaction ids in the settings store keeps a repeated delivery
 * from paying twice.
 */
#include "online/purchases/PurchaseListener.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/store/Store.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PiggyBankLimits.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/BaseScreen.h"
#include "online/purchases/PurchaseCredit.h"
#include "online/purchases/PurchaseManager.h"
#include "online/purchases/PurchaseReport.h"

namespace {

constexpr const char* P = PurchaseListener::kLogPrefix;

std::string shown(const std::string& id) { return engine::log::escaped(id, 80); }

// Empty pieces are dropped, so empty text gives no ids and "a;;b" gives a and b. After the last
// piece, start lies past the end of the text, which ends the loop.
std::vector<std::string> splitIds(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t sep = text.find(';', start);
    const std::size_t end = sep == std::string::npos ? text.size() : sep;
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

void PurchaseListener::initialize(const GameConfiguration& config, std::function<void(IStoreController&)> callback) {
  if (initialized()) {
    if (callback) callback(*controller_);
    return;
  }
  if (callback) waiting_.push_back(std::move(callback));
  if (initializing_) {
    engine::log::debug("{}initialisation under way; the request waits for it", P);
    return;
  }
  // The flag, the queued callback and the items must be in place before Initialize, because a
  // service may answer inside that call. Setting the flag afterwards would leave later requests
  // waiting for an answer already given.
  initializing_ = true;
  items_ = config.IapItems;
  ConfigurationBuilder builder = ConfigurationBuilder::Instance(StandardPurchasingModule{});
  for (const IAPItem& item : items_) builder.AddProduct(item.productID, ProductType::Consumable);
  engine::log::info("{}initialising the store with {} products", P, builder.products.size());
  rt_.use<PurchasingService>().Initialize(*this, builder);
}

void PurchaseListener::OnInitialized(IStoreController& controller, IExtensionProvider& extensions) {
  engine::log::info("{}OnInitialized: PASS", P);
  controller_ = &controller;
  extensions_ = &extensions;
  initializing_ = false;
  // Taken out of the member first, so a callback that calls initialize again cannot disturb the
  // loop; both pointers are set by now, so it is answered at once.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& cb : waiting) cb(controller);
}

void PurchaseListener::OnInitializeFailed(InitializationFailureReason reason) {
  engine::log::warn("{}OnInitializeFailed InitializationFailureReason: {}", P, purchasing_service::reasonName(reason));
  // Without this reset the next request would only queue behind an attempt that has ended.
  initializing_ = false;
  waiting_.clear();
}

void PurchaseListener::buy(const std::string& productId) {
  if (!initialized()) {
    engine::log::info("{}BuyProductID FAIL. Not initialized.", P);
    return;
  }
  const StoreProduct* product = controller_->withID(productId);
  if (!product || !product->availableToPurchase) {
    engine::log::info(
        "{}BuyProductID: FAIL. Not purchasing product '{}', either it is not found or it is not "
        "available for purchase",
        P, shown(productId));
    return;
  }
  engine::log::info("{}Purchasing product asychronously: '{}'", P, shown(product->storeId));
  controller_->InitiatePurchase(*product);
}

void PurchaseListener::restore() {
  if (!initialized()) {
    engine::log::info("{}RestorePurchases FAIL. Not initialized.", P);
    return;
  }
  IAppleExtensions* apple = extensions_->apple();
  if (!apple) {
    engine::log::info("{}RestorePurchases FAIL. Not supported on this platform. Current = {}", P,
                      rt_.use<PurchasingService>().platformName());
    return;
  }
  engine::log::info("{}RestorePurchases started ...", P);
  // The result is only logged; restored purchases arrive as ordinary ProcessPurchase calls.
  apple->RestoreTransactions([](bool ok) {
    engine::log::info("{}RestorePurchases continuing: {}. If no further messages, no purchases available to restore.",
                      P, ok);
  });
}

PurchaseProcessingResult PurchaseListener::ProcessPurchase(const StoreProduct& product) {
  engine::log::info("{}ProcessPurchase: PASS. Product: '{}'", P, shown(product.storeId));
  const IAPItem* pack = nullptr;
  for (const IAPItem& item : items_)
    if (item.productID == product.storeId) pack = &item;
  if (!pack) {
    engine::log::warn("{}no coin pack lists product '{}': nothing credited, the purchase stays with the store", P,
                      shown(product.storeId));
    alert(kPurchaseFailed);
    return PurchaseProcessingResult::Pending;
  }
  // Tested before the reports and the payout, so a recognised repeat is neither reported nor paid
  // again.
  if (alreadyCredited(product.transactionID)) {
    engine::log::info("{}transaction of '{}' was credited before; consumed without a second credit", P,
                      shown(product.storeId));
    return PurchaseProcessingResult::Complete;
  }

  rt_.use<PurchaseReport>().trackInAppPurchase(product);
  int coins = pack->rewardCoins;
  const bool piggy = product.storeId == PiggyBankLimits::productID;
  engine::Store::Transaction tx(engine::prefs());
  if (piggy) {
    // Must be read before the bank is emptied below. With limits of 20 and 70, 85 stored coins pay
    // 70, 12 pay 20 and 45 pay 45.
    coins = std::clamp(PPEconomyData::getPiggyCoinsAmount(), PiggyBankLimits::PiggyCoinLimitMin,
                       PiggyBankLimits::PiggyCoinLimitMax);
    PPEconomyData::setPiggyCoinsAmount(0);
    PPEconomyData::setPiggyFullPopupShown(false);
  }
  rt_.use<PurchaseReport>().updatePurchases(product, coins);
  rt_.use<PurchaseCredit>().addGoldCoins(coins);
  rememberCredited(product.transactionID);
  tx.commit();
  // Raised after the commit, so whoever reacts finds the new amounts already stored.
  if (piggy) rt_.signal<PurchaseManager::PiggyOpened>().emit(coins);
  alert(kPurchaseSuccessful);
  return PurchaseProcessingResult::Complete;
}

void PurchaseListener::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
  engine::log::info("{}OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", P,
                    shown(product.storeSpecificId.empty() ? product.storeId : product.storeSpecificId),
                    purchasing_service::reasonName(reason));
  alert(kPurchaseFailed);
}

// With no screen nothing is shown, and the purchase result stays the same. The popup setup
// captures only the pointer, so pass text with static lifetime, like the class constants.
void PurchaseListener::alert(const char* text) {
  if (BaseScreen* screen = rt_.findFirst<BaseScreen>())
    screen->OpenPopup<AlertPopup>(kAlertPopupPath, [text](AlertPopup& a) { a.SetText(text); });
}

bool PurchaseListener::alreadyCredited(const std::string& transactionID) const {
  if (transactionID.empty()) return false;
  const auto ids = splitIds(engine::prefs().getString(kCreditedKey));
  return std::find(ids.begin(), ids.end(), transactionID) != ids.end();
}

void PurchaseListener::rememberCredited(const std::string& transactionID) {
  // An id holding the separator would come back from splitIds in pieces and never match, so it is
  // not stored.
  if (transactionID.empty() || transactionID.find(';') != std::string::npos) return;
  auto ids = splitIds(engine::prefs().getString(kCreditedKey));
  ids.push_back(transactionID);
  // New ids go to the back, so the oldest leave from the front: with 33 ids and 32 kept, one is
  // erased.
  if (ids.size() > kCreditedKept) ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(kCreditedKept));
  std::string joined;
  for (const std::string& id : ids) joined += (joined.empty() ? "" : ";") + id;
  engine::prefs().setString(kCreditedKey, joined);
}
