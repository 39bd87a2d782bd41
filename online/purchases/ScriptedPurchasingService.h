#pragma once
// ScriptedPurchasingService: a purchase service that does what its script
// says, for tests: the catalogue it sells (prices, availability), whether
// initialising fails, which products fail to be bought, and the unconsumed
// purchases it delivers right after initialising. It answers when told
// (answerInitialization, finishPurchases), or at once with `answersAtOnce`,
// and records what it was asked and what the game answered.
//
//   ScriptedPurchasingService store({.catalogue = {ScriptedPurchasingService::product("coins", "$0.99")}});
//   rt.provide<PurchasingService>(store);
//   ... store.answerInitialization(); ... store.finishPurchases();
//
// Purchases get the transaction ids "scripted-tx-1", "scripted-tx-2", ... and
// receipts "scripted-receipt-" + the same number. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "online/purchases/PurchasingService.h"

class ScriptedPurchasingService final : public PurchasingService,
                                        public IStoreController,
                                        public IExtensionProvider,
                                        public IAppleExtensions {
 public:
  struct Script {
    /// What the store sells; a product the game registers but the catalogue
    /// lacks is unknown to the store.
    std::vector<StoreProduct> catalogue{};
    bool answersAtOnce = false;
    /// Initialising fails with this reason.
    std::optional<InitializationFailureReason> failInitialization{};
    /// Purchases of these products fail with the reason given.
    std::map<std::string, PurchaseFailureReason> failPurchases{};
    /// Unconsumed purchases, delivered right after a successful initialisation
    /// (the store takes their transaction ids and receipts as given).
    std::vector<StoreProduct> deliveredAtStart{};
    /// Has the Apple extensions (restores deliver deliveredAtStart again).
    bool apple = false;
  };

  /// A catalogue entry.
  static StoreProduct product(std::string id, std::string price, bool available = true);

  ScriptedPurchasingService() = default;
  explicit ScriptedPurchasingService(Script script) : script_(std::move(script)) {}

  /// Answers the waiting initialisation as scripted.
  void answerInitialization();
  /// Ends every started purchase as scripted, in the order they started.
  void finishPurchases();
  Script& script() { return script_; }

  // Records.
  int initializeCalls = 0;
  std::vector<ProductDefinition> registered;
  std::vector<std::string> started;
  /// Every purchase handed to ProcessPurchase: its transaction id and the answer.
  std::vector<std::pair<std::string, PurchaseProcessingResult>> processed;
  int restores = 0;

  void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) override;
  std::string platformName() const override { return script_.apple ? "iOS" : "Android"; }
  const StoreProduct* withID(std::string_view id) const override;
  void InitiatePurchase(const StoreProduct& product) override;
  IAppleExtensions* apple() override { return script_.apple ? this : nullptr; }
  void RestoreTransactions(std::function<void(bool ok)> done) override;

 private:
  void deliver(const StoreProduct& purchased);

  Script script_;
  IStoreListener* listener_ = nullptr;
  bool initWaiting_ = false;
  std::vector<StoreProduct> registeredProducts_;
  std::vector<std::string> purchasesWaiting_;
  int nextTransaction_ = 0;
};
