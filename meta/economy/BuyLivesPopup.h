#pragma once
// BuyLivesPopup ("Popups/BuyLivesPopup"): the lives, and what to do about
// them. Its look is chosen on its first frame from the stored lives:
//
//   state       chef  strip  buttons                         status
//   Unlimited   yes   yes    none                            "Unlimited" (count hidden)
//   Full        yes   no     none                            "Full"
//   SomeLives   no    no     ask friends alone, at (0, -120) the countdown
//   NoLives     no    no     ask friends, refill for gold,   the countdown
//                            refill for ad coins (prices shown)
//
// Outside Unlimited it follows the lives service: the count is always the one
// the service reports, and the status reads "Full" only at the cap. A refill
// the player cannot pay for closes the popup, opens the matching shop and
// brings the lives popup back when the shop closes; nothing is spent.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/ui/Popup.h"
#include "meta/economy/CheckForFreeLives.h"

class CoinsSystem;

class BuyLivesPopup : public Popup {
 public:
  enum class State { Unlimited, Full, SomeLives, NoLives };
  /// Where the ask-friends button goes when it is the only one.
  static constexpr engine::Vec2 kAskFriendsAlonePosition{0, -120};

  const GameConfiguration* GameConfig = &GameConfiguration::Shipped();
  /// The runtime's coin service when null.
  CoinsSystem* coinsSystem = nullptr;
  engine::Ref<engine::ui::Text> txtLivesStatus;
  engine::Ref<engine::ui::Text> txtLivesCount;
  engine::Ref<engine::ui::Text> txtRefillCostGold;
  engine::Ref<engine::ui::Text> txtRefillCostAd;
  engine::Ref<engine::GameObject> ImageUnlimitedLifeStrip;
  engine::Ref<engine::GameObject> GOChef;
  engine::Ref<engine::GameObject> GOButtonAskFriends;
  engine::Ref<engine::GameObject> GOButtonBuyAdCoins;
  engine::Ref<engine::GameObject> GOButtonBuyGoldCoins;
  /// The lives service; its opener may set it, else the scene's is found.
  engine::Ref<CheckForFreeLives> livesChecker;

  void btnAskFriendsPressed();
  void btnRefillWithAdCoinsPressed();
  void btnRefillWithGoldCoinsPressed();

  State state() const { return state_; }
  bool subscribed() const { return lives_.update.connected(); }

 protected:
  void onPopupStart() override;

 private:
  /// Closes this popup, opens the shop at `shopPath` and reopens this popup when the shop closes.
  void sendToShop(const char* shopPath);
  CheckForFreeLives* lives();
  CoinsSystem& coins();

  State state_ = State::Full;
  CheckForFreeLives::Subscription lives_;
};
