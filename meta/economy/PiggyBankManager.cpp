/*
 * Keeps the map button in step with the stored coins and decides when the popup opens. start()
 * subscribes to changes, catches up with what was stored earlier, then draws; later coin changes
 * redraw through setPiggyBankData(). A full bank starts a one-second tick that ends in the last
 * call, and a count below full stops it.
 */
#include "meta/economy/PiggyBankManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/ui/BaseScreen.h"
#include "meta/economy/PiggyBankPopup.h"
#include "meta/economy/PiggyBankState.h"

void PiggyBankManager::start() {
  own(PPEconomyData::onPiggyCoinsUpdated.connect([this] { OnPiggyCoinsChanged(); }));
  own(PPEconomyData::PiggyFull.connect([this] { ShowPiggyBank(); }));
  if (!PPEconomyData::isPiggyUnlocked() && PPLevelData::getNextLevel() > kLockedUpToNextLevel) {
    // Stored before the signal goes out, so a listener already finds the bank unlocked and later
    // starts do not emit again. A next level of 11 stays locked; 12 unlocks.
    PPEconomyData::setPiggyBankUnlocked();
    runtime().signal<PiggyUnlocked>().emit();
  }
  // Covers a bank that filled up while no button was there to hear PiggyFull.
  if (!PPEconomyData::getPiggyFullPopupShown() && piggy_bank_state::isFull(PPEconomyData::getPiggyCoinsAmount()))
    ShowPiggyBank();
  if (PPEconomyData::isPiggyUnlocked())
    setPiggyBankData();
  else
    gameObject().setActive(false);
}

void PiggyBankManager::btnPiggyBankPressed() { openPopup(false); }

void PiggyBankManager::ShowPiggyBank() {
  openPopup(false);
  PPEconomyData::setPiggyFullPopupShown(true);
}

void PiggyBankManager::piggyBankLastCall() { openPopup(true); }

void PiggyBankManager::openPopup(bool lastCall) {
  engine::GameObject* obj = runtime().findObject(kScreenObject);
  BaseScreen* screen = obj ? obj->getComponent<BaseScreen>() : nullptr;
  if (!screen) {
    engine::log::info("Economy: no level screen to open the piggy bank on");
    return;
  }
  screen->OpenPopup<PiggyBankPopup>(kPopupPath, [lastCall](PiggyBankPopup& p) {
    if (lastCall)
      p.setupPiggyBankLastCall();
    else
      p.setupPiggyBankPopup();
  });
}

void PiggyBankManager::setPiggyBankData() {
  const int coins = PPEconomyData::getPiggyCoinsAmount();
  const bool full = piggy_bank_state::isFull(coins);
  if (engine::GameObject* deco = GOPiggyBankFull.get()) deco->setActive(full);
  if (engine::ui::Image* bg = piggyBankCoinsBG.get()) bg->sprite = full ? piggyBankCoinsFull : piggyBankCoinsNormal;
  if (engine::ui::Text* t = piggyBankCoins.get()) t->text = piggy_bank_state::coinText(coins);
  if (!full) {
    stopTimer();
    setResetTimerText(0);
    return;
  }
  // Written at once, because the first tick comes a second later.
  setResetTimerText(piggy_bank_state::secondsLeft(PPEconomyData::GetPiggyTimeElapsedInSecs()));
  isResetTimerRunnig = true;
  // Coin changes can arrive while the bank is full; reusing the running timer avoids several ticks
  // per second.
  if (!timer_.running()) timer_ = invokeRepeating(1, 1, [this] { resetTimerUpdate(); });
}

void PiggyBankManager::resetTimerUpdate() {
  if (!isResetTimerRunnig) {
    setResetTimerText(0);
    return;
  }
  if (PPEconomyData::IsPiggyTimerOver(resetTime)) {
    // Stopped before opening, otherwise every further tick would open another last call.
    stopTimer();
    piggyBankLastCall();
    return;
  }
  setResetTimerText(piggy_bank_state::secondsLeft(PPEconomyData::GetPiggyTimeElapsedInSecs()));
}

void PiggyBankManager::setResetTimerText(std::int64_t seconds) {
  if (engine::ui::Text* t = piggyBankTimer.get()) t->text = piggy_bank_state::timerText(seconds);
}

void PiggyBankManager::stopTimer() {
  isResetTimerRunnig = false;
  timer_.stop();
}
