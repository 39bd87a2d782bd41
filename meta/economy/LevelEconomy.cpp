/*
 * Adapts the coin, life and analytics systems to the three interfaces that level screens use. The
 * adapters keep no balance or count of their own: each call is forwarded at once. Two hold a
 * runtime reference, so the runtime must outlive them.
 */
#include "meta/economy/LevelEconomy.h"

#include <memory>
#include <string>

#include "board/screen/CoinPurse.h"
#include "board/screen/LifeBank.h"
#include "board/screen/ShopAnalytics.h"
#include "engine/core/Runtime.h"
#include "foundation/events/GameConfiguration.h"
#include "meta/economy/CoinsSystem.h"
#include "meta/economy/EconomyAnalytics.h"
#include "meta/economy/LivesSystem.h"

namespace level_economy {

namespace {

// Balances come from static reads, while spending goes through the runtime's CoinsSystem instance,
// looked up per call.
class CoinServicePurse final : public CoinPurse {
 public:
  explicit CoinServicePurse(engine::Runtime& rt) : rt_(rt) {}
  int gold() const override { return CoinsSystem::gold(); }
  int ad() const override { return CoinsSystem::ad(); }
  void SpendGoldCoins(int amount) override { rt_.service<CoinsSystem>().SpendGoldCoins(amount); }
  void SpendAdCoins(int amount) override { rt_.service<CoinsSystem>().SpendAdCoins(amount); }

 private:
  engine::Runtime& rt_;
};

class EconomyLives final : public LifeBank {
 public:
  // The configuration is passed but not read there: an ordinary count drops by one and stops at 0.
  void RemoveLife() override { LivesSystem::RemoveLife(GameConfiguration::Shipped()); }
  bool CanPlay() const override { return LivesSystem::CanPlay(); }
};

class EconomyShopAnalytics final : public ShopAnalytics {
 public:
  explicit EconomyShopAnalytics(engine::Runtime& rt) : rt_(rt) {}
  void trackFirstExpenditure(const std::string& item) override {
    // Looked up on each call, so provide() itself does not need the analytics slot.
    rt_.use<IEconomyAnalytics>().trackFirstExpenditure(item);
  }

 private:
  engine::Runtime& rt_;
};

}  // namespace

void provide(engine::Runtime& rt) {
  rt.provide<CoinPurse>(std::make_unique<CoinServicePurse>(rt));
  rt.provide<LifeBank>(std::make_unique<EconomyLives>());
  rt.provide<ShopAnalytics>(std::make_unique<EconomyShopAnalytics>(rt));
}

}  // namespace level_economy
