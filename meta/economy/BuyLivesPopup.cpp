/*
 * Chooses the popup's look once from the stored lives, then lets the lives service keep the texts
 * current. The refill buttons compare the stored coins with the price and either refill and close,
 * or go through sendToShop, which leads back to a new lives popup. Where the scene has no lives
 * service, the popup refills and charges by itself.
 */
#include "meta/economy/BuyLivesPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/ui/BaseScreen.h"
#include "meta/economy/CoinsSystem.h"
#include "meta/economy/EconomyAnalytics.h"
#include "meta/economy/EconomyPopups.h"
#include "meta/economy/EconomyText.h"
#include "meta/economy/LivesSystem.h"

namespace {
// A reference that is unset or whose object is gone is skipped, so a layout may leave out any of
// these parts.
void setText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (engine::ui::Text* text = t.get()) text->text = s;
}
void setShown(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* o = g.get()) o->setActive(on);
}
}  // namespace

CoinsSystem& BuyLivesPopup::coins() { return coinsSystem ? *coinsSystem : CoinsSystem::current(); }

CheckForFreeLives* BuyLivesPopup::lives() {
  // The search result is kept, and the search is repeated only while the reference yields nothing.
  // Callers must still handle null.
  if (!livesChecker) livesChecker = engine::Ref<CheckForFreeLives>(findLivesService(runtime()));
  return livesChecker.get();
}

void BuyLivesPopup::onPopupStart() {
  if (CheckForFreeLives* service = lives()) GameConfig = &service->config();  // one set of rules
  const int count = PPLivesData::getLivesCount();
  const int maxLives = GameConfig->MaxLives;
  setText(txtLivesCount, std::to_string(count));
  // Tested before the count, so unlimited lives win even at 0 lives. The early return also skips
  // the subscription, whose callbacks would overwrite the status text.
  if (PPLivesData::isUnlimitedLifeActive()) {
    state_ = State::Unlimited;
    setShown(GOChef, true);
    if (engine::ui::Text* t = txtLivesCount.get()) t->gameObject().setActive(false);
    setText(txtLivesStatus, economy_text::kUnlimited);
    setShown(ImageUnlimitedLifeStrip, true);
    setShown(GOButtonAskFriends, false);
    setShown(GOButtonBuyAdCoins, false);
    setShown(GOButtonBuyGoldCoins, false);
    return;
  }
  setShown(ImageUnlimitedLifeStrip, false);
  // Also covers a stored count above the cap.
  if (count >= maxLives) {
    state_ = State::Full;
    setText(txtLivesStatus, economy_text::kFull);
    setShown(GOChef, true);
    setShown(GOButtonAskFriends, false);
    setShown(GOButtonBuyAdCoins, false);
    setShown(GOButtonBuyGoldCoins, false);
  } else if (count > 0) {
    state_ = State::SomeLives;
    setShown(GOChef, false);
    setShown(GOButtonAskFriends, true);
    setShown(GOButtonBuyAdCoins, false);
    setShown(GOButtonBuyGoldCoins, false);
    if (engine::GameObject* ask = GOButtonAskFriends.get())
      if (auto* rect = ask->getComponent<engine::ui::RectTransform>())
        rect->setAnchoredPosition(kAskFriendsAlonePosition);
  } else {
    state_ = State::NoLives;
    setShown(GOChef, false);
    setShown(GOButtonAskFriends, true);
    setShown(GOButtonBuyAdCoins, true);
    setShown(GOButtonBuyGoldCoins, true);
    setText(txtRefillCostGold, economy_text::formatCoins(GameConfig->LivesRefillCostGold));
    setText(txtRefillCostAd, economy_text::formatCoins(GameConfig->LivesRefillCostAd));
  }
  if (CheckForFreeLives* service = lives()) {
    // Subscribe calls back at once, which fills the status text that the SomeLives and NoLives
    // branches leave unset. The callbacks capture `this`; the connections are held in lives_, so
    // they end with the popup. They change texts only: state_ and the buttons stay as chosen
    // above.
    lives_ = service->Subscribe(
        [this](CheckForFreeLives::Seconds left, int n) {
          setText(txtLivesStatus, economy_text::formatCountdown(left));
          setText(txtLivesCount, std::to_string(n));
        },
        [this, maxLives](int n) {
          // The count the service reports: a finish below the cap is not "Full".
          setText(txtLivesStatus, n >= maxLives ? economy_text::kFull : "");
          setText(txtLivesCount, std::to_string(n));
        });
  }
}

void BuyLivesPopup::btnAskFriendsPressed() {
  // A press that arrives while the popup is already closing is ignored; the refill handlers do the
  // same, so one popup cannot charge twice.
  if (closing()) return;
  engine::log::info("Button ask friends pressed");
  if (BaseScreen* screen = ParentScreen.get()) screen->OpenPopup<Popup>(kFBLivesPopupPath);
}

void BuyLivesPopup::sendToShop(const char* shopPath) {
  // Copied before Close(), because the callbacks below run when this popup may no longer exist.
  // They capture the screen reference and never `this`; if the screen is gone too, nothing
  // reopens.
  engine::Ref<BaseScreen> screen = ParentScreen;
  Close();
  BaseScreen* s = screen.get();
  if (!s) return;
  s->OpenPopup<Popup>(shopPath, [screen](Popup& shop) {
    shop.OnClose.connect([screen] {
      if (BaseScreen* back = screen.get()) back->OpenPopup<BuyLivesPopup>(kBuyLivesPopupPath);
    });
  });
}

void BuyLivesPopup::btnRefillWithAdCoinsPressed() {
  if (closing()) return;
  // Having exactly the price is enough: at a price of 100, 100 coins refill and 99 lead to the
  // shop.
  if (CoinsSystem::ad() < GameConfig->LivesRefillCostAd) {
    sendToShop(kGetAdCoinsPopupPath);
    return;
  }
  // The service refills, charges and stops its countdown in one call, so the coins must not be
  // spent here as well. Only the branch without a service does both steps itself.
  if (CheckForFreeLives* service = lives()) {
    service->RefillLives(false);
  } else {
    LivesSystem::Refill(*GameConfig);
    coins().SpendAdCoins(GameConfig->LivesRefillCostAd);
  }
  Close();
}

void BuyLivesPopup::btnRefillWithGoldCoinsPressed() {
  if (closing()) return;
  if (CoinsSystem::gold() < GameConfig->LivesRefillCostGold) {
    sendToShop(kStorePopupPath);
    return;
  }
  // Placed after the price check, so a trip to the shop is not reported as an expenditure.
  if (PPEconomyData::getFirstExpenditureTrackingEnabled() ==
      static_cast<int>(EnFirstExpenditureTrackingStatus::ShouldTrack))
    runtime().use<IEconomyAnalytics>().trackFirstExpenditure("Lives");
  if (CheckForFreeLives* service = lives()) {
    service->RefillLives(true);
  } else {
    LivesSystem::Refill(*GameConfig);
    coins().SpendGoldCoins(GameConfig->LivesRefillCostGold);
  }
  Close();
}
