/*
 * Keeps the bar's labels in step with the coin service, the lives service and applied save
 * records. start() fills the labels from stored values first and then subscribes, so later changes
 * arrive through callbacks. The lives part has two looks, counted and unlimited, and
 * showLivesLook() is the one place that switches between them.
 */
#include "meta/economy/CurrencyBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/events/OnlineEvents.h"
#include "foundation/ui/BaseScreen.h"
#include "meta/economy/BuyLivesPopup.h"
#include "meta/economy/CoinsSystem.h"
#include "meta/economy/EconomyPopups.h"
#include "meta/economy/EconomyText.h"
#include "meta/economy/LivesNotifications.h"
#include "meta/economy/RewardedAds.h"
#include "meta/economy/StorePopup.h"

namespace {
// An empty or expired Ref is skipped, so a layout may leave out labels.
void setText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (engine::ui::Text* text = t.get()) text->text = s;
}
void setShown(const engine::Ref<engine::ui::Text>& t, bool on) {
  if (engine::ui::Text* text = t.get()) text->gameObject().setActive(on);
}
}  // namespace

CoinsSystem& CurrencyBar::coins() { return coinsSystem ? *coinsSystem : CoinsSystem::current(); }

void CurrencyBar::start() {
  gold_.bind(*this, txtAmountGoldCoins, goldCoin);
  ad_.bind(*this, txtAmountAdCoins, adCoin);
  gold_.reset(CoinsSystem::gold());
  ad_.reset(CoinsSystem::ad());
  coinsConnection_ = coins().Subscribe([this](int gold, int ad) { OnCoinsChanged(gold, ad); });
  runtime().use<IRewardedAds>().setCoinsSystem(&coins());

  // A checker set beforehand is kept; the runtime is searched only when the Ref is empty. If none
  // is found, the count is written once from the store below, without a countdown.
  if (!freeLivesChecker) freeLivesChecker = engine::Ref<CheckForFreeLives>(findLivesService(runtime()));
  const bool unlimited = PPLivesData::isUnlimitedLifeActive();
  isUnlimitedLives = unlimited;
  showLivesLook(unlimited);
  if (CheckForFreeLives* lives = freeLivesChecker.get()) {
    if (unlimited) lives->isUnlimitedLifeTimerRunning = true;
    // Copied into the second callback, so the limit stays as it was on the first frame. With a
    // limit of 5, a count of 5 shows the full text and a count of 4 clears the time label.
    const int maxLives = lives->config().MaxLives;
    lives_ = lives->Subscribe(
        [this](CheckForFreeLives::Seconds left, int count) {
          setText(txtTimeLives, economy_text::formatCountdown(left));
          setText(txtAmountLives, std::to_string(count));
        },
        [this, maxLives](int count) {
          runtime().use<ILivesNotifications>().CancelNotification();
          setText(txtTimeLives, count >= maxLives ? economy_text::kFull : "");
          setText(txtAmountLives, std::to_string(count));
        });
  } else {
    setText(txtAmountLives, std::to_string(PPLivesData::getLivesCount()));
  }
  // Fills the minutes at once, so the label does not wait for the next timer update.
  if (unlimited) UpdateUnlimitedLifeTimer(PPLivesData::remainingTime());
  saveDataConnection_ = OnlineEvents::ESaveDataUpdated.connect([this](const engine::Json&) { onSaveDataUpdated(); });
}

void CurrencyBar::onDestroy() { runtime().use<IRewardedAds>().setCoinsSystem(nullptr); }

// The infinite image and its minutes are active exactly when the count and the countdown are not.
void CurrencyBar::showLivesLook(bool unlimited) {
  if (engine::GameObject* inf = imageInfiniteLives.get()) inf->setActive(unlimited);
  setShown(txtAmountLives, !unlimited);
  setShown(txtTimeLives, !unlimited);
  setShown(txtTimeUnlimitedLives, unlimited);
}

void CurrencyBar::setUnlimitedLivesImage() {
  isUnlimitedLives = true;
  if (CheckForFreeLives* lives = freeLivesChecker.get()) {
    lives->isUnlimitedLifeTimerRunning = true;
    lives->UpdateUnlimitedTimer();
  }
  showLivesLook(true);
}

void CurrencyBar::removeUnlimitedLivesImage() {
  isUnlimitedLives = false;
  showLivesLook(false);
}

void CurrencyBar::UpdateUnlimitedLifeTimer(std::int64_t seconds) {
  setText(txtTimeUnlimitedLives, economy_text::formatUnlimitedMinutes(seconds));
}

void CurrencyBar::OnCoinsChanged(int gold, int ad) {
  engine::log::info("Economy: Coins update received in currencny bar coins: {} adCoins: {}", gold, ad);
  gold_.change(gold);
  ad_.change(ad);
}

// The event's record is ignored and the amounts are read from the store. The lives labels are left
// to the callbacks subscribed in start().
void CurrencyBar::onSaveDataUpdated() {
  engine::log::info("Reached Currency Bar script through ESavedDataUpdated event.");
  gold_.reset(CoinsSystem::gold());
  ad_.reset(CoinsSystem::ad());
  if (CheckForFreeLives* lives = freeLivesChecker.get()) lives->CheckLives();
}

void CurrencyBar::btnLivesPressed() {
  BaseScreen* screen = runtime().findFirst<BaseScreen>();
  if (!screen || isPopupOpen<BuyLivesPopup>(*screen)) return;
  // A local copy lets the lambda hold the Ref itself and not this bar.
  engine::Ref<CheckForFreeLives> lives = freeLivesChecker;
  screen->OpenPopup<BuyLivesPopup>(kBuyLivesPopupPath, [lives](BuyLivesPopup& p) { p.livesChecker = lives; });
}

void CurrencyBar::btnGoldCoinsPressed() {
  BaseScreen* screen = runtime().findFirst<BaseScreen>();
  if (!screen || isPopupOpen<StorePopup>(*screen)) return;
  screen->OpenPopup<StorePopup>(kStorePopupPath);
}

void CurrencyBar::btnAdCoinsPressed() {
  BaseScreen* screen = runtime().findFirst<BaseScreen>();
  // This popup is opened as a plain Popup, so there is no type to test for and the check goes by
  // path.
  if (!screen || isPopupOpenAt(*screen, kGetAdCoinsPopupPath)) return;
  screen->OpenPopup<Popup>(kGetAdCoinsPopupPath);
}
