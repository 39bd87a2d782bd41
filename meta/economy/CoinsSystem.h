#pragma once
// CoinsSystem: the coin service. Adds and spends gold and ad coins in the
// store and tells its subscribers both amounts after every change.
//
//   operation          new amount             stored through                 upload
//   addGoldCoins(a)    gold + a               PlayerPrefsManager             yes
//   AddAdCoins(a)      ad + a                 PlayerPrefsManager             yes
//   SpendGoldCoins(a)  max(gold - a, 0)       PPEconomyData                  no
//   SpendAdCoins(a)    max(ad - a, 0)         PPEconomyData                  no
//
// A spend travels with the next upload. There is no upper limit (a sum past
// the int range stays at its largest value) and spending never checks that
// the player can afford it: callers check first. A negative amount is refused
// as 0 with a log line, so a bad caller can neither mint nor drain coins.
// It provides itself as the runtime's PurchaseCredit while it exists, so
// bought coins reach its subscribers. One per runtime; main thread only.
#include <functional>

#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"
#include "online/purchases/PurchaseCredit.h"

class CoinsSystem : public engine::Service, public PurchaseCredit {
 public:
  explicit CoinsSystem(engine::Runtime& rt);
  ~CoinsSystem() override;
  CoinsSystem(const CoinsSystem&) = delete;
  CoinsSystem& operator=(const CoinsSystem&) = delete;

  /// The coin service of the current runtime.
  static CoinsSystem& current() { return engine::Runtime::current().service<CoinsSystem>(); }

  void addGoldCoins(int amount) override;
  void AddAdCoins(int amount);
  void SpendGoldCoins(int amount);
  void SpendAdCoins(int amount);

  /// The stored amounts.
  static int gold();
  static int ad();

  /// After every change of either currency: (gold coins, ad coins).
  engine::Signal<int, int> onGoldCoinsUpdated;
  /// Adds a listener; keep the connection (ScopedConnection or Component::own).
  engine::Connection Subscribe(std::function<void(int gold, int ad)> callback);
  void Unsubscribe(engine::Connection& connection) { connection.disconnect(); }

 private:
  void notify();

  engine::Runtime& rt_;
};
