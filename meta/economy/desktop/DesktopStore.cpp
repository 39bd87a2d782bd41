/*
 * Simulates a store with timed routines. The constructor builds the product list from the
 * configuration; InitializePurchasing queues callbacks and starts one delayed routine, and
 * finishInitializing marks the store ready and answers the queue. BuyProductID needs that ready
 * state, then hands over to completePurchase after a second delay. The two flags separate idle,
 * initialising and ready.
 */
#include "meta/economy/desktop/DesktopStore.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/BaseScreen.h"
#include "meta/economy/CoinsSystem.h"

namespace {

// Both parameters are taken by value because the coroutine outlives the call that starts it; a
// reference could dangle by the time the wait ends.
engine::Routine after(float seconds, std::function<void()> fn) {
  co_await engine::WaitSeconds{seconds};
  fn();
}

}  // namespace

DesktopStore::Settings DesktopStore::settingsFromEnvironment() {
  Settings s;
  const char* delay = std::getenv("QM_STORE_DELAY");
  if (!delay || !*delay) return s;
  if (std::string_view(delay) == "never") {
    s.answers = false;
    return s;
  }
  char* end = nullptr;
  const float seconds = std::strtof(delay, &end);
  // The whole text must parse: "2.5" is accepted, while "2s" leaves end on the 's' and "-1" fails
  // the sign test, so both keep the default.
  if (end && *end == '\0' && seconds >= 0)
    s.initSeconds = seconds;
  else
    engine::log::warn("Purchasing: QM_STORE_DELAY '{}' is neither seconds nor 'never'; using {} s", delay,
                      s.initSeconds);
  return s;
}

std::string DesktopStore::priceForIndex(std::size_t index) {
  static const char* const prices[] = {"$0.99", "$1.99", "$3.99", "$7.99", "$14.99"};
  constexpr std::size_t n = sizeof(prices) / sizeof(prices[0]);
  return index < n ? prices[index] : "$29.99";
}

DesktopStore::DesktopStore(engine::Runtime& rt, const GameConfiguration& config, Settings settings)
    : rt_(rt), config_(config), settings_(settings) {
  // The list is filled only here, so the pointers product() hands out into it stay valid as long
  // as the store is neither moved nor destroyed. For the first pack the price is "$0.99", and
  // substr(1) drops the sign to give "0.99".
  for (std::size_t i = 0; i < config_.IapItems.size(); ++i)
    products_.push_back({.storeId = config_.IapItems[i].productID,
                         .transactionID = {},
                         .receipt = {},
                         .localizedPriceString = priceForIndex(i),
                         .localizedPrice = priceForIndex(i).substr(1),
                         .isoCurrencyCode = "USD"});
}

void DesktopStore::InitializePurchasing(std::function<void(const IStoreController&)> onInitialized) {
  if (initialized_) {
    if (onInitialized) onInitialized(*this);
    return;
  }
  if (onInitialized) waiting_.push_back(std::move(onInitialized));
  // Later callers join the queue of the routine already under way. When the store is set not to
  // answer, this flag stays true and the queue just grows.
  if (initializing_) return;
  initializing_ = true;
  if (!settings_.answers) {
    engine::log::info("Purchasing: the desktop store is set never to answer");
    return;
  }
  rt_.startRoutine(after(settings_.initSeconds, [this] { finishInitializing(); }));
}

void DesktopStore::finishInitializing() {
  initialized_ = true;
  initializing_ = false;
  engine::log::info("Purchasing: desktop store ready with {} products", products_.size());
  // The queue is moved out before the loop so that a callback may call InitializePurchasing again
  // without changing the vector being walked; initialized_ is already true, so such a call is
  // answered at once.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& cb : waiting) cb(*this);
}

void DesktopStore::BuyProductID(const std::string& productId) {
  if (!initialized_) {
    engine::log::info("Purchasing: BuyProductID FAIL. Not initialized.");
    return;
  }
  const StoreProduct* p = product(productId);
  if (!p) {
    engine::log::info("Purchasing: BuyProductID FAIL. Not purchasing product '{}', not found or not available",
                      productId);
    return;
  }
  engine::log::info("Purchasing: buying product '{}'", productId);
  // The id is captured by copy, since the caller's string may be gone when the delay ends.
  rt_.startRoutine(after(settings_.purchaseSeconds, [this, productId] { completePurchase(productId); }));
}

void DesktopStore::completePurchase(const std::string& productId) {
  engine::log::info("Purchasing: ProcessPurchase: PASS. Product: '{}'", productId);
  int coins = 0;
  for (const IAPItem& item : config_.IapItems)
    if (item.productID == productId) coins = item.rewardCoins;
  // Credited before the screen lookup, so the coins arrive even when no screen can show the
  // message.
  CoinsSystem::current().addGoldCoins(coins);
  if (BaseScreen* screen = rt_.findFirst<BaseScreen>())
    screen->OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup& a) { a.SetText("Purchase Successful"); });
}

const StoreProduct* DesktopStore::product(std::string_view id) const {
  for (const StoreProduct& p : products_)
    if (p.storeId == id) return &p;
  return nullptr;
}
