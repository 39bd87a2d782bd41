/*
 * Runs the popup from two independent inputs: the stored coins decide its look through
 * piggy_bank_state::popupLook(), and the store's answer decides the price and whether the buy
 * button reacts. The look is redrawn on each coin change, while the store is asked once, in
 * onPopupStart(). Buying, closing and both callbacks check closing() first, so a popup on its way
 * out ignores them.
 */
#include "meta/economy/PiggyBankPopup.h"

#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PiggyBankLimits.h"
#include "foundation/ui/AnimatedButton.h"
#include "meta/economy/PiggyBankState.h"
#include "online/purchases/PurchaseManager.h"

namespace {

void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* o = g.get()) o->setActive(on);
}
void setText(const engine::Ref<engine::ui::Text>& t, const std::string& text) {
  if (engine::ui::Text* x = t.get()) x->text = text;
}

}  // namespace

void PiggyBankPopup::onPopupStart() {
  coinsConnection_ = PPEconomyData::onPiggyCoinsUpdated.connect([this] {
    if (!closing()) OnPiggyCoinsChanged();
  });
  // Comes before the request: an answer given during InitializePurchasing() would otherwise be
  // overwritten.
  setPrice(piggy_bank_state::kUnavailable, false);
  PurchaseManager* manager = purchaseManager.get();
  if (!manager) {
    engine::log::error("Purchasing: the piggy bank popup has no purchase manager");
    return;
  }
  // The answer may come after the popup is gone. The reference then yields null, where a captured
  // this would dangle.
  engine::Ref<PiggyBankPopup> self(this);
  manager->InitializePurchasing([self](const IStoreController& store) {
    if (PiggyBankPopup* p = self.get(); p && !p->closing()) p->onPurchaseManagerInitialized(store);
  });
}

void PiggyBankPopup::onPurchaseManagerInitialized(const IStoreController& store) {
  engine::log::info("Purchasing: Call back");
  const StoreProduct* product = store.withID(PiggyBankLimits::productID);
  std::optional<std::string> price;
  // An empty price string counts as no price, so the button stays disabled rather than showing a
  // bare "Open ".
  if (product && product->availableToPurchase && !product->localizedPriceString.empty())
    price = product->localizedPriceString;
  setPrice(piggy_bank_state::buyText(price), price.has_value());
}

void PiggyBankPopup::setPrice(const std::string& text, bool buyable) {
  setText(currentPiggyBankPrice, text);
  if (AnimatedButton* b = purchaseButton.get()) b->Interactable = buyable;
}

void PiggyBankPopup::setupPiggyBankPopup() { show(false); }
void PiggyBankPopup::setupPiggyBankLastCall() { show(true); }

void PiggyBankPopup::show(bool lastCall) {
  piggyBankLastCall = lastCall;
  const int coins = PPEconomyData::getPiggyCoinsAmount();
  const piggy_bank_state::PopupLook look = piggy_bank_state::popupLook(coins, lastCall);
  if (!lastCall) setActive(GOHelpPopup, false);
  if (engine::ui::Image* fill = progressBarFill.get()) fill->fillAmount = look.fill;
  setText(currentPiggyCoinsAmount, std::to_string(coins));
  setText(minPiggyCoinsAmount, std::to_string(PiggyBankLimits::PiggyCoinLimitMin));
  setText(maxPiggyCoinsAmount, std::to_string(PiggyBankLimits::PiggyCoinLimitMax));
  setText(currentPiggyBankDescription, std::string(look.description));
  setActive(GOLastCallText, look.lastCallTextShown);
  // Visibility follows the coins alone; setPrice() controls whether the visible button reacts.
  setActive(GOPiggyBankOpen, look.buyShown);
  setActive(GOProgressBar, look.progressShown);
  setActive(GOPiggyBankNormal, look.progressShown);
  setActive(GOPiggyBankFull, look.fullPigShown);
}

void PiggyBankPopup::btnPurchaseCoinsPressed() {
  // Reads the stored count again at the press instead of relying on what was last drawn.
  if (closing() || !piggy_bank_state::isBuyable(PPEconomyData::getPiggyCoinsAmount())) return;
  if (PurchaseManager* manager = purchaseManager.get()) manager->BuyProductID(PiggyBankLimits::productID);
}

void PiggyBankPopup::btnClosePressed() {
  if (closing()) return;
  if (piggyBankLastCall) {
    PPEconomyData::setPiggyCoinsAmount(0);
    // PiggyBankManager::start() announces a full bank only while this flag is false, so clearing
    // it lets the next filling be announced.
    PPEconomyData::setPiggyFullPopupShown(false);
  }
  Close();
}

void PiggyBankPopup::btnHelpPressed() {
  // Cancels a hide still pending from a close less than 0.5 s ago, which would make the reopened
  // panel vanish.
  hideHelp_.stop();
  setActive(GOHelpPopup, true);
  if (engine::Animator* a = animatorHelpPopup.get(); a && a->hasState("Open")) a->play("Open");
}

void PiggyBankPopup::btnHelpClosePressed() {
  if (engine::Animator* a = animatorHelpPopup.get()) a->play("Close");
  // The delay leaves "Close" time to be seen; the handle is kept so that reopening can cancel it.
  hideHelp_ = invoke(kHelpHideSeconds, [this] { setActive(GOHelpPopup, false); });
}
