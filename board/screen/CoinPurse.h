#pragma once
// The coin service as the popups of a level spend: an interface slot of the
// runtime (`rt.use<CoinPurse>()`). The economy provides it (so the currency
// bar hears); the default spends the stored gold and ad coins straight from
// the store. Main thread only.
#include <memory>

namespace engine {
class Runtime;
}

class CoinPurse {
 public:
  virtual ~CoinPurse() = default;
  virtual int gold() const = 0;
  virtual int ad() const = 0;
  /// Spends without checking the balance (callers check first); never below 0.
  virtual void SpendGoldCoins(int amount) = 0;
  virtual void SpendAdCoins(int amount) = 0;
  /// The slot's default: the stored coins.
  static std::unique_ptr<CoinPurse> makeDefault(engine::Runtime& rt);
};
