/*
 * Shows a pre-game booster's stock and turns presses into a toggle or a visit to the shop. Unlock
 * flags and counts live in PPBoosterData; `count` is a copy that updateCount refreshes, and
 * presses go by that copy. initialize must come first, since it sets the level that
 * isTutorialLevel compares and the screen that opens the popup.
 */
#include "board/boosters/ButtonPGB.h"

#include "board/boosters/BoosterRules.h"
#include "board/boosters/BoosterShop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/ui/BaseScreen.h"

const GameConfiguration& ButtonPGB::config() { return gameConfig ? *gameConfig : GameConfiguration::Shipped(); }

void ButtonPGB::initialize(BaseScreen& screen, int levelNumber) {
  baseScreen = engine::Ref<BaseScreen>(&screen);
  currentLevel = levelNumber;
  isAvailable = PPBoosterData::isPGBUnlocked(type);
  // With a tutorial level of 12, a next level of 12 leaves the booster locked and 13 unlocks it.
  // The flag is stored, so later calls skip this test.
  if (!isAvailable &&
      booster_rules::unlocks(booster_rules::tutorialLevel(config(), type), PPLevelData::getNextLevel())) {
    engine::log::info("Unlocking pgb");
    PPBoosterData::setPGBUnlocked(type);
    isAvailable = true;
  }
  engine::log::info("Pgb status {}", isAvailable ? "True" : "False");
  if (isAvailable) {
    gameObject().setActive(true);
    updateCount();
  } else {
    gameObject().setActive(false);
  }
}

bool ButtonPGB::isTutorialLevel() {
  // The unlock stored below makes a second call answer false, so the grant is given once.
  if (booster_rules::tutorialLevel(config(), type) != currentLevel || PPBoosterData::isPGBUnlocked(type)) return false;
  PPBoosterData::setPGBCount(type, booster_rules::countAfterTutorialGrant(PPBoosterData::getPGBCount(type)));
  PPBoosterData::setPGBUnlocked(type);
  isAvailable = true;
  gameObject().setActive(true);
  updateCount();
  return true;
}

void ButtonPGB::updateCount() {
  count = PPBoosterData::getPGBCount(type);
  engine::log::info("Initialized count is {}", count);
  if (txtPGBStatus) txtPGBStatus->text = booster_rules::pgbCaption(count);
}

void ButtonPGB::btnPGBPressed() {
  engine::log::info("PGB count is {}", count);
  if (count > 0) {
    togglePGB();
    return;
  }
  BaseScreen* screen = baseScreen.get();
  if (!screen) return;
  // The popup's callback may run after this toggle is gone, so it holds a Ref and checks it
  // instead of capturing `this`.
  engine::Ref<ButtonPGB> self(this);
  screen->OpenPopup<Popup>(kBuyBoostersPopupPath, [self](Popup& popup) {
    ButtonPGB* b = self.get();
    if (!b) return;
    // BoosterShop is unrelated to Popup by type, so the cast succeeds only if the popup object
    // itself implements both.
    if (auto* shop = dynamic_cast<BoosterShop*>(&popup)) shop->Initialize(b->type, *b);
  });
}

void ButtonPGB::togglePGB() {
  // Switching on takes nothing from the count.
  isActive = !isActive;
  if (imgPGBStatus) imgPGBStatus->sprite = isActive ? refSpritePGBEnabled : refSpritePGBDisabled;
  const float s = isActive ? 1.4f : 1.0f;
  transform().localScale = {s, s, 1};
}
