/*
 * Puts three small adapters behind the board's CoinPurse, LifeBank and ShopAnalytics interfaces,
 * so code that asks the runtime for those reaches the economy. LevelLinks owns the adapters in one
 * Impl, provides them in its constructor and withdraws the same objects in its destructor. The
 * adapters hold no balances or counts of their own and forward each call at once.
 */
#include "app/LevelLinks.h"

#include "board/screen/CoinPurse.h"
#include "board/screen/LifeBank.h"
#include "board/screen/ShopAnalytics.h"
#include "foundation/events/GameConfiguration.h"
#include "meta/economy/CoinsSystem.h"
#include "meta/economy/EconomyAnalytics.h"
#include "meta/economy/LivesSystem.h"

namespace app {

namespace {

class CoinServicePurse final : public CoinPurse {
 public:
  explicit CoinServicePurse(engine::Runtime& rt) : rt_(rt) {}
  int gold() const override { return CoinsSystem::gold(); }
  int ad() const override { return CoinsSystem::ad(); }
  // The service is looked up at each spend, not held, so building the purse does not ask the
  // runtime for CoinsSystem.
  void SpendGoldCoins(int amount) override { rt_.service<CoinsSystem>().SpendGoldCoins(amount); }
  void SpendAdCoins(int amount) override { rt_.service<CoinsSystem>().SpendAdCoins(amount); }

 private:
  engine::Runtime& rt_;
};

class EconomyLives final : public LifeBank {
 public:
  void RemoveLife() override { LivesSystem::RemoveLife(GameConfiguration::Shipped()); }
  bool CanPlay() const override { return LivesSystem::CanPlay(); }
};

class EconomyShopAnalytics final : public ShopAnalytics {
 public:
  explicit EconomyShopAnalytics(engine::Runtime& rt) : rt_(rt) {}
  void trackFirstExpenditure(const std::string& item) override {
    rt_.use<IEconomyAnalytics>().trackFirstExpenditure(item);
  }

 private:
  engine::Runtime& rt_;
};

}  // namespace

struct LevelLinks::Impl {
  engine::Runtime& rt;
  CoinServicePurse coins;
  EconomyLives lives;
  EconomyShopAnalytics analytics;
  explicit Impl(engine::Runtime& r) : rt(r), coins(r), analytics(r) {}
};

LevelLinks::LevelLinks(engine::Runtime& rt) : impl_(std::make_unique<Impl>(rt)) {
  rt.provide<CoinPurse>(impl_->coins);
  rt.provide<LifeBank>(impl_->lives);
  rt.provide<ShopAnalytics>(impl_->analytics);
}

// The runtime's services go together; nothing asks the links while they do.
LevelLinks::~LevelLinks() {
  // Runs while impl_ still owns the adapters: members are destroyed only after this body ends.
  impl_->rt.withdraw<CoinPurse>(impl_->coins);
  impl_->rt.withdraw<LifeBank>(impl_->lives);
  impl_->rt.withdraw<ShopAnalytics>(impl_->analytics);
}

}  // namespace app
