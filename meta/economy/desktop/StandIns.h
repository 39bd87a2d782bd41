#pragma once
// Desktop stand-ins for the services and popups the economy reaches but
// does not own, the defaults of their interface slots until the real ones are
// provided, and of their popups until layouts are registered: the notification scheduler and analytics log what they
// are asked; the ads handler keeps the coin service; the retry offer and the friends' lives and ad-coin popups are
// simple alerts.
#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "meta/economy/EconomyAnalytics.h"
#include "meta/economy/LivesNotifications.h"
#include "meta/economy/RetryPrompt.h"
#include "meta/economy/RewardedAds.h"

namespace stand_ins {

class LoggedNotifications final : public ILivesNotifications {
 public:
  void Initialize(const GameConfiguration& config) override;
  void CancelNotification() override;
};

class LoggedAnalytics final : public IEconomyAnalytics {
 public:
  void trackFirstExpenditure(const std::string& item) override;
};

class KeptCoinsAds final : public IRewardedAds {
 public:
  void setCoinsSystem(CoinsSystem* coins) override { coins_ = coins; }
  CoinsSystem* coinsSystem() const { return coins_; }

 private:
  CoinsSystem* coins_ = nullptr;
};

/// Opens the RetryPopup at "Popups/retry_popup" with kText.
class RetryPrompt final : public IRetryPrompt {
 public:
  static constexpr const char* kText = "The store is not answering.";
  void offerRetry(BaseScreen& screen, std::function<void()> retry) override;
};

/// Seconds the stand-in rewarded video "plays" before the ad coins arrive.
inline constexpr float kVideoSeconds = 1.0f;

/// Registers "Popups/retry_popup" (the board's RetryPopup), "Popups/FBLivesPopup",
/// "Popups/GetAdCoinsPopup" (which credits GameConfiguration::RewardAdCoins
/// after a short pretend video) and "Popups/AdCoinPopupFromBooster" (the same
/// video, then the booster shop's purchase once the player has enough), each
/// only where no layout has that path.
void registerStandInPopups(engine::Runtime& rt);

}  // namespace stand_ins
