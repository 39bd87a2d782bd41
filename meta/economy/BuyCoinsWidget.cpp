/*
 * Draws one currency's amount and icon, redraws the amount whenever the coin service reports a
 * change, and on a press opens the shop for that currency, with isGoldCoinsWidget choosing the
 * amount, sprite and popup.
 */
#include "meta/economy/BuyCoinsWidget.h"

#include "engine/core/Runtime.h"
#include "foundation/ui/BaseScreen.h"
#include "meta/economy/CoinsSystem.h"
#include "meta/economy/EconomyPopups.h"
#include "meta/economy/EconomyText.h"
#include "meta/economy/StorePopup.h"

CoinsSystem& BuyCoinsWidget::coins() { return coinsSystem ? *coinsSystem : CoinsSystem::current(); }

void BuyCoinsWidget::show(int gold, int ad) {
  if (engine::ui::Text* t = numCoinsText.get()) t->text = economy_text::formatCoins(isGoldCoinsWidget ? gold : ad);
}

void BuyCoinsWidget::start() {
  // Subscribe only connects and reports nothing by itself, so the stored amounts are drawn here
  // first.
  show(CoinsSystem::gold(), CoinsSystem::ad());
  if (engine::ui::Image* img = imgCoin.get()) img->sprite = isGoldCoinsWidget ? refGoldCoin : refAdCoin;
  coinsConnection_ = coins().Subscribe([this](int gold, int ad) { show(gold, ad); });
}

void BuyCoinsWidget::btnPressed() {
  BaseScreen* screen = runtime().findFirst<BaseScreen>();
  if (!screen) return;
  if (isGoldCoinsWidget) {
    if (!isPopupOpen<StorePopup>(*screen)) screen->OpenPopup<StorePopup>(kStorePopupPath);
  } else if (!isPopupOpenAt(*screen, kGetAdCoinsPopupPath)) {
    screen->OpenPopup<Popup>(kGetAdCoinsPopupPath);
  }
}
