/*
 * Fills the shop for one booster and carries out its purchase in either currency. The Initialize
 * overloads record the booster, its button and which of the two families it belongs to; that
 * family flag then decides which count, sprite, pack and button the other methods use. Initialize
 * therefore has to run before a purchase. A purchase short of ad coins hands itself to another
 * popup as a callback, which comes back into the same method.
 */
#include "board/screen/BuyBoostersPopup.h"

#include "board/boosters/BoosterRules.h"
#include "board/boosters/ButtonPGB.h"
#include "board/boosters/InGameBoosterButton.h"
#include "board/screen/AdCoinsOffer.h"
#include "board/screen/CoinPurse.h"
#include "board/screen/LevelPopupHost.h"
#include "board/screen/ShopAnalytics.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PlayerPrefsManager.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/sound/SoundPlayer.h"
#include "foundation/ui/BaseScreen.h"

namespace {

void setText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace

const GameConfiguration& BuyBoostersPopup::config() const {
  return gameConfig ? *gameConfig : GameConfiguration::Shipped();
}

void BuyBoostersPopup::onPopupAwake() {
  own(OnOpen.connect([this] {
    // The host is looked up when the signal fires, and without one the canvas is left alone.
    if (LevelPopupHost* host = levelHostOf(*this)) host->OpenTopCanvas();
  }));
  own(OnClose.connect([this] {
    if (LevelPopupHost* host = levelHostOf(*this)) host->CloseTopCanvas();
  }));
}

void BuyBoostersPopup::Initialize(IGBBubbleType bubbleType, InGameBoosterButton& button) {
  IGBType = bubbleType;
  IGBBoosterButton = engine::Ref<InGameBoosterButton>(&button);
  isIGBPopup = true;
  const auto text = booster_rules::shopText(bubbleType);
  const auto gold = booster_rules::pack(config(), bubbleType, true);
  const auto ad = booster_rules::pack(config(), bubbleType, false);
  // The enum value is the array index and is not checked here, so a new booster kind needs its own
  // place in the sprite array.
  fill(text.name, text.description, IGBSprites[static_cast<std::size_t>(bubbleType)], gold.amount, gold.price,
       ad.amount, ad.price);
}

void BuyBoostersPopup::Initialize(PGBType type, ButtonPGB& button) {
  pgbType = type;
  PGBBoosterButton = engine::Ref<ButtonPGB>(&button);
  isIGBPopup = false;
  const auto text = booster_rules::shopText(type);
  const auto gold = booster_rules::pack(config(), type, true);
  const auto ad = booster_rules::pack(config(), type, false);
  fill(text.name, text.description, PGBSprites[static_cast<std::size_t>(type)], gold.amount, gold.price, ad.amount,
       ad.price);
}

void BuyBoostersPopup::fill(const char* name, const char* description, engine::SpritePtr s, int goldAmount,
                            int goldPrice, int adAmount, int adPrice) {
  // Without a sprite the image keeps the one it already shows.
  if (boosterImage && s) boosterImage->sprite = std::move(s);
  setText(boosterNameText, name);
  setText(boosterDescriptionText, description);
  setText(txtBoosterGoldAmount, booster_rules::packAmountText(goldAmount));
  setText(txtBoosterGoldCost, std::to_string(goldPrice));
  setText(txtBoosterAdAmount, booster_rules::packAmountText(adAmount));
  setText(txtBoosterAdCost, std::to_string(adPrice));
  setText(txtButtonGold, booster_rules::buyButtonText(name));
  setText(txtButtonAd, booster_rules::buyButtonText(name));
}

int BuyBoostersPopup::storedCount() const {
  return isIGBPopup ? PPBoosterData::getIGBCount(IGBType) : PPBoosterData::getPGBCount(pgbType);
}

engine::SpritePtr BuyBoostersPopup::sprite() const {
  return isIGBPopup ? IGBSprites[static_cast<std::size_t>(IGBType)] : PGBSprites[static_cast<std::size_t>(pgbType)];
}

void BuyBoostersPopup::completePurchaseWithGoldCoins(bool forGoldCoins) {
  // Read before anything is spent; the new total is built on this number further down.
  const int count = storedCount();
  BaseScreen* screen = ParentScreen.get();
  // A shop that is already closing must not charge a second time for another press or a late
  // callback.
  if (!screen || closing()) return;
  // The pack is looked up again from the configuration, so the price charged does not depend on
  // the texts on display.
  const booster_rules::Pack p = isIGBPopup ? booster_rules::pack(config(), IGBType, forGoldCoins)
                                           : booster_rules::pack(config(), pgbType, forGoldCoins);
  const std::string name = isIGBPopup ? booster_rules::shopText(IGBType).name : booster_rules::shopText(pgbType).name;
  CoinPurse& coins = runtime().use<CoinPurse>();
  const int balance = forGoldCoins ? coins.gold() : coins.ad();
  // A balance equal to the price is enough: with a price of 50, 50 coins buy and 49 do not.
  if (balance < p.price) {
    if (forGoldCoins) {
      screen->OpenPopup<Popup>(kStorePopupPath);
      return;
    }
    // The callbacks may run after this call has returned, so they hold copies of the name, cost
    // and icon, and a reference that is tested before use in place of a bare pointer.
    engine::Ref<BuyBoostersPopup> self(this);
    const int cost = p.price;
    const engine::SpritePtr icon = sprite();
    screen->OpenPopup<Popup>(kAdCoinPopupFromBoosterPath, [self, name, cost, icon](Popup& popup) {
      // The offer is a separate interface beside Popup, so it has to be found at run time; a popup
      // without it stays open but cannot buy.
      auto* offer = dynamic_cast<AdCoinsOffer*>(&popup);
      if (!offer) {
        engine::log::error("Booster shop: the ad-coins popup cannot complete a purchase");
        return;
      }
      offer->initialize(
          name,
          [self] {
            // Runs the whole purchase again, with the count and balance read afresh. If the coins
            // are still short, the offer opens once more.
            if (BuyBoostersPopup* shop = self.get()) shop->completePurchaseWithGoldCoins(false);
          },
          cost, icon);
    });
    return;
  }
  if (forGoldCoins)
    coins.SpendGoldCoins(p.price);
  else
    coins.SpendAdCoins(p.price);
  SoundPlayer::PlaySoundFx("CoinsPopButton");
  // The report takes the name as displayed, or the shop text's name when no label is attached.
  if (PPEconomyData::getFirstExpenditureTrackingEnabled() ==
      static_cast<int>(EnFirstExpenditureTrackingStatus::ShouldTrack))
    runtime().use<ShopAnalytics>().trackFirstExpenditure(boosterNameText ? boosterNameText->text : name);

  // An absolute total is stored, not a difference: 2 in stock and a pack of 3 store 5.
  const int newCount = count + p.amount;
  PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
  if (isIGBPopup) {
    // Without a preferences manager the count goes straight to the stored booster data.
    if (prefs)
      prefs->updateIGBCount(IGBType, newCount);
    else
      PPBoosterData::setIGBCount(IGBType, newCount);
    // The count must be stored before the button refreshes, and the button may be gone by now.
    if (InGameBoosterButton* b = IGBBoosterButton.get()) b->UpdateAmount();
  } else {
    if (prefs)
      prefs->updatePGBCount(pgbType, newCount);
    else
      PPBoosterData::setPGBCount(pgbType, newCount);
    if (ButtonPGB* b = PGBBoosterButton.get()) {
      b->updateCount();
      // Toggling a button that is already active would switch it off, hence the test.
      if (!b->isActive) b->togglePGB();
    }
  }
  Close();
}
