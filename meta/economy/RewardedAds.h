#pragma once
// The rewarded-ads handler, which credits ad coins through the coin service
// it is handed: an interface slot of the runtime (`rt.use<IRewardedAds>()`).
// The default keeps the coin service it is handed (desktop/StandIns.h).
// Main thread only.
#include <memory>

class CoinsSystem;
namespace engine {
class Runtime;
}

class IRewardedAds {
 public:
  virtual ~IRewardedAds() = default;
  /// The coin service to credit; null: none (the currency bar is gone).
  virtual void setCoinsSystem(CoinsSystem* coins) = 0;
  /// The slot's default: keeps the coin service, shows no ads.
  static std::unique_ptr<IRewardedAds> makeDefault(engine::Runtime& rt);
};
