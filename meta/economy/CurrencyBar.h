#pragma once
// CurrencyBar: the bar at the top of the home and map screens with the lives
// (count and countdown, or the unlimited look), the gold coins and the ad
// coins, and buttons that open the lives popup, the store and the ad-coin
// popup.
//
// First frame: shows the stored coins, subscribes to the coin service, hands
// it to the rewarded-ads handler, takes the unlimited look when unlimited
// lives are active, subscribes to the lives service's countdown and listens
// for an applied save record. Destruction clears the ads handler's coin
// service; the subscriptions end with the bar. Each coin amount has its own
// CoinCounter. Main thread only.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Text.h"
#include "foundation/events/GameConfiguration.h"
#include "meta/economy/CheckForFreeLives.h"
#include "meta/economy/CoinCounter.h"

class CoinsSystem;

class CurrencyBar : public engine::Component {
 public:
  const GameConfiguration* GameConfig = &GameConfiguration::Shipped();
  /// The runtime's coin service when null.
  CoinsSystem* coinsSystem = nullptr;

  engine::Ref<engine::ui::Text> txtAmountLives;
  engine::Ref<engine::ui::Text> txtTimeLives;
  engine::Ref<engine::ui::Text> txtTimeUnlimitedLives;
  engine::Ref<engine::ui::Text> txtAmountAdCoins;
  engine::Ref<engine::ui::Text> txtAmountGoldCoins;
  engine::Ref<engine::GameObject> imageInfiniteLives;
  /// The coin icons that bounce when their amount counts up.
  engine::Ref<engine::GameObject> adCoin;
  engine::Ref<engine::GameObject> goldCoin;
  /// Found on the first frame when not set.
  engine::Ref<CheckForFreeLives> freeLivesChecker;
  bool isUnlimitedLives = false;

  /// Unlimited lives were granted: the infinite image and the minutes left.
  void setUnlimitedLivesImage();
  /// Unlimited lives ended (or the player logged out): the count and the countdown again.
  void removeUnlimitedLivesImage();
  /// Once a second from the lives service: "{minutes left, rounded up}m".
  void UpdateUnlimitedLifeTimer(std::int64_t seconds);
  /// The coin service's news: both amounts.
  void OnCoinsChanged(int gold, int ad);

  /// The buttons; each does nothing without a screen or with its popup already open.
  void btnLivesPressed();
  void btnGoldCoinsPressed();
  void btnAdCoinsPressed();

  int lastGoldCoins() const { return gold_.last(); }
  int lastAdCoins() const { return ad_.last(); }
  const CoinCounter& goldCounter() const { return gold_; }
  const CoinCounter& adCounter() const { return ad_; }

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void onSaveDataUpdated();
  void showLivesLook(bool unlimited);
  CoinsSystem& coins();

  CoinCounter gold_{CoinCounter::kGold};
  CoinCounter ad_{CoinCounter::kAd};
  CheckForFreeLives::Subscription lives_;
  engine::ScopedConnection coinsConnection_;
  engine::ScopedConnection saveDataConnection_;
};
