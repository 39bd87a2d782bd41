/*
 * Simulates a store on the desktop, with delays and failures that can be set through the
 * environment. Initialize builds the products and, after a delay, finishInitializing reports to
 * the listener and redelivers purchases left over in the preferences. A purchase goes from
 * InitiatePurchase through completePurchase, which records it as unfinished, to deliver, which
 * removes the record once the listener answers Complete. Initialize must come first, since it sets
 * the listener and the products that the later steps look up.
 */
#include "online/purchases/DesktopPurchasingService.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/json/Json.h"
#include "engine/store/Store.h"

namespace {

// Both parameters are taken by value so that the coroutine frame holds them while it is suspended.
engine::Routine after(float seconds, std::function<void()> fn) {
  co_await engine::WaitSeconds{seconds};
  fn();
}

std::vector<std::string> splitList(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
    // Empty pieces are dropped: "a,,b," gives a and b.
    if (end > start) out.emplace_back(text.substr(start, end - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

// The unfinished purchases in the store; unreadable text counts as none.
engine::Json unfinished() {
  auto parsed = engine::json::parse(engine::prefs().getString(DesktopPurchasingService::kUnfinishedKey, "[]"));
  if (!parsed || !parsed->is_array()) return engine::Json::array();
  return *parsed;
}

void storeUnfinished(const engine::Json& list) {
  // An empty list removes the key, which unfinished() then reads as "[]".
  if (list.empty())
    engine::prefs().deleteKey(DesktopPurchasingService::kUnfinishedKey);
  else
    engine::prefs().setString(DesktopPurchasingService::kUnfinishedKey, engine::json::dump(list));
}

}  // namespace

DesktopPurchasingService::Settings DesktopPurchasingService::settingsFromEnvironment() {
  Settings s;
  if (const char* delay = std::getenv("QM_STORE_DELAY"); delay && *delay) {
    if (std::string_view(delay) == "never") {
      s.answers = false;
    } else {
      char* end = nullptr;
      const float seconds = std::strtof(delay, &end);
      // The whole text must be a number: 0 and 2.5 pass, while 2s stops at the s and keeps the
      // default.
      if (end && *end == '\0' && seconds >= 0)
        s.initSeconds = seconds;
      else
        engine::log::warn("Purchasing: QM_STORE_DELAY '{}' is neither seconds nor 'never'; using {} s", delay,
                          s.initSeconds);
    }
  }
  if (const char* fail = std::getenv("QM_STORE_FAIL"); fail && *fail) {
    if (std::string_view(fail) == "all")
      s.failAll = true;
    else
      s.failing = splitList(fail);
  }
  return s;
}

std::string DesktopPurchasingService::priceForIndex(std::size_t index) {
  static const char* const prices[] = {"$0.99", "$1.99", "$3.99", "$7.99", "$14.99", "$2.99"};
  constexpr std::size_t n = sizeof(prices) / sizeof(prices[0]);
  // Prices go by position: index 2 gives $3.99, and 6 or more gives $29.99.
  return index < n ? prices[index] : "$29.99";
}

DesktopPurchasingService::DesktopPurchasingService(engine::Runtime& rt, Settings settings)
    : rt_(rt), settings_(std::move(settings)) {}

void DesktopPurchasingService::Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) {
  listener_ = &listener;
  products_.clear();
  for (std::size_t i = 0; i < builder.products.size(); ++i) {
    const std::string price = priceForIndex(i);
    StoreProduct p;
    p.storeId = builder.products[i].id;
    p.storeSpecificId = builder.products[i].id;
    p.localizedPriceString = price;
    // Drops the leading $, so "$0.99" becomes "0.99".
    p.localizedPrice = price.substr(1);
    p.isoCurrencyCode = "USD";
    products_.push_back(std::move(p));
  }
  // In this mode the listener hears neither readiness nor failure, and leftover purchases stay
  // stored.
  if (!settings_.answers) {
    engine::log::info("Purchasing: the desktop store is set never to answer");
    return;
  }
  rt_.startRoutine(after(settings_.initSeconds, [this] { finishInitializing(); }));
}

void DesktopPurchasingService::finishInitializing() {
  initialized_ = true;
  engine::log::info("Purchasing: desktop store ready with {} products", products_.size());
  listener_->OnInitialized(*this, *this);
  // Comes after OnInitialized, so the listener knows the store before a purchase arrives. The loop
  // walks a parsed copy, which lets deliver rewrite the stored list meanwhile.
  for (const engine::Json& entry : unfinished()) {
    const auto id = engine::json::readString(entry, "productID");
    const StoreProduct* known = id ? withID(*id) : nullptr;
    // A product that is not in the current list is skipped, but its entry stays stored for a later
    // initialization.
    if (!known) continue;
    StoreProduct p = *known;
    p.transactionID = engine::json::readString(entry, "transactionID").value_or("");
    p.receipt = "desktop-receipt:" + p.transactionID;
    engine::log::info("Purchasing: delivering an unfinished purchase again");
    deliver(std::move(p));
  }
}

// The pointer leads into products_ and holds until the next Initialize clears the list.
const StoreProduct* DesktopPurchasingService::withID(std::string_view id) const {
  for (const StoreProduct& p : products_)
    if (p.storeId == id) return &p;
  return nullptr;
}

void DesktopPurchasingService::InitiatePurchase(const StoreProduct& product) {
  // Captures the id rather than the reference, since product may be gone when the delay ends.
  rt_.startRoutine(after(settings_.purchaseSeconds, [this, id = product.storeId] { completePurchase(id); }));
}

bool DesktopPurchasingService::fails(const std::string& productId) const {
  return settings_.failAll ||
         std::find(settings_.failing.begin(), settings_.failing.end(), productId) != settings_.failing.end();
}

void DesktopPurchasingService::completePurchase(const std::string& productId) {
  const StoreProduct* known = withID(productId);
  if (!known || !listener_) return;
  if (fails(productId)) {
    listener_->OnPurchaseFailed(*known, PurchaseFailureReason::UserCancelled);
    return;
  }
  StoreProduct p = *known;
  p.transactionID =
      "desktop-" + std::to_string(rt_.clock().unixSeconds()) + "-" + std::to_string(engine::random().next(1000000000));
  p.receipt = "desktop-receipt:" + p.transactionID;
  engine::Json list = unfinished();
  list.push_back({{"productID", p.storeId}, {"transactionID", p.transactionID}});
  // Stored before the listener is called, so a purchase cut off or not completed there is
  // delivered again after the next initialization.
  storeUnfinished(list);
  deliver(std::move(p));
}

void DesktopPurchasingService::deliver(StoreProduct purchased) {
  if (listener_->ProcessPurchase(purchased) != PurchaseProcessingResult::Complete) return;
  engine::Json left = engine::Json::array();
  // Read afresh, because the stored list may have changed while the listener ran.
  for (const engine::Json& entry : unfinished())
    if (engine::json::readString(entry, "transactionID").value_or("") != purchased.transactionID) left.push_back(entry);
  storeUnfinished(left);
}
