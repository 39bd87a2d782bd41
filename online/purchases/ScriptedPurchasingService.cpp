/*
 * Plays a store from a script: Initialize and InitiatePurchase queue a request, and
 * answerInitialization and finishPurchases end it, either when called from outside or within the
 * request itself when answersAtOnce is set. Completed purchases go through deliver, which records
 * the listener's answer and needs the listener that Initialize stored.
 */
#include "online/purchases/ScriptedPurchasingService.h"

StoreProduct ScriptedPurchasingService::product(std::string id, std::string price, bool available) {
  StoreProduct p;
  p.storeId = id;
  p.storeSpecificId = std::move(id);
  p.localizedPriceString = price;
  // Drops the leading currency sign: "$0.99" gives "0.99". Text of one character or none stays
  // whole.
  p.localizedPrice = price.size() > 1 ? price.substr(1) : price;
  p.isoCurrencyCode = "USD";
  p.availableToPurchase = available;
  return p;
}

void ScriptedPurchasingService::Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) {
  ++initializeCalls;
  listener_ = &listener;
  registered = builder.products;
  registeredProducts_.clear();
  // Keeps registration order and leaves out ids missing from the catalogue, for which withID then
  // gives null.
  for (const ProductDefinition& d : builder.products)
    for (const StoreProduct& p : script_.catalogue)
      if (p.storeId == d.id) registeredProducts_.push_back(p);
  initWaiting_ = true;
  if (script_.answersAtOnce) answerInitialization();
}

void ScriptedPurchasingService::answerInitialization() {
  if (!initWaiting_ || !listener_) return;
  // Cleared before the listener hears, so an Initialize made from within its answer starts a new
  // wait that is not wiped.
  initWaiting_ = false;
  if (script_.failInitialization) {
    listener_->OnInitializeFailed(*script_.failInitialization);
    return;
  }
  listener_->OnInitialized(*this, *this);
  for (const StoreProduct& p : script_.deliveredAtStart) deliver(p);
}

const StoreProduct* ScriptedPurchasingService::withID(std::string_view id) const {
  for (const StoreProduct& p : registeredProducts_)
    if (p.storeId == id) return &p;
  return nullptr;
}

void ScriptedPurchasingService::InitiatePurchase(const StoreProduct& product) {
  started.push_back(product.storeId);
  purchasesWaiting_.push_back(product.storeId);
  if (script_.answersAtOnce) finishPurchases();
}

void ScriptedPurchasingService::finishPurchases() {
  // Emptied before the loop, so a purchase the listener starts meanwhile is left to another
  // finishPurchases call.
  auto waiting = std::move(purchasesWaiting_);
  purchasesWaiting_.clear();
  for (const std::string& id : waiting) {
    const StoreProduct* known = withID(id);
    if (!known || !listener_) continue;
    if (auto f = script_.failPurchases.find(id); f != script_.failPurchases.end()) {
      listener_->OnPurchaseFailed(*known, f->second);
      continue;
    }
    StoreProduct p = *known;
    // Scripted failures use up no number: if the first purchase fails and the second succeeds, the
    // second gets scripted-tx-1.
    const std::string n = std::to_string(++nextTransaction_);
    p.transactionID = "scripted-tx-" + n;
    p.receipt = "scripted-receipt-" + n;
    deliver(p);
  }
}

void ScriptedPurchasingService::RestoreTransactions(std::function<void(bool ok)> done) {
  ++restores;
  for (const StoreProduct& p : script_.deliveredAtStart) deliver(p);
  if (done) done(true);
}

void ScriptedPurchasingService::deliver(const StoreProduct& purchased) {
  processed.emplace_back(purchased.transactionID, listener_->ProcessPurchase(purchased));
}
