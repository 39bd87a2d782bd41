/*
 * Offers extra bubbles for gold or ad coins when a level is about to be lost, and leads either
 * back into the game or on to the lose popup. SetInfo has to come first: it stores the host
 * through which both buttons reach the game logic and the other popups. The press flag and the
 * closing state together keep one offer from being paid for twice.
 */
#include "board/screen/ContinuePopup.h"

#include <string>

#include "board/logic/GameLogic.h"
#include "board/logic/LevelGoals.h"
#include "board/model/LevelInfo.h"
#include "board/screen/CoinPurse.h"
#include "board/screen/LevelFlowAnalytics.h"
#include "board/screen/LevelPopupHost.h"
#include "board/screen/LevelPopupRules.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/events/GameConfiguration.h"

namespace {

void setText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace

const GameConfiguration& ContinuePopup::config() const {
  return GameConfig ? *GameConfig : GameConfiguration::Shipped();
}

void ContinuePopup::SetInfo(LevelPopupHost& screen) {
  // Cleared here so that a popup shown again accepts a press.
  btnPressedFlag = false;
  gameScreen = &screen;
  GameLogic& logic = screen.popupGameLogic();
  const LevelInfo& info = screen.popupLevelInfo();
  // Without a first goal or a game state, the header and description keep their present texts.
  if (!info.Goals.empty() && info.Goals.front() && logic.gameState) {
    const ContinuePopupTexts texts = LevelGoals::getContinuePopupText(*info.Goals.front(), *logic.gameState);
    setText(txtHeader, texts.header);
    setText(txtDescription, texts.description);
  }
  const GameConfiguration& c = config();
  setText(txtBubbleCountAd, "+" + std::to_string(c.NumExtraBubblesAd));
  setText(txtBubbleCountCoins, "+" + std::to_string(c.NumExtraBubblesGold));
  const char* caption = level_popup_rules::continueCaption(info.levelType() == LevelObjectiveType::Timer);
  setText(txtButtonGold, caption);
  setText(txtButtonAd, caption);
  setText(txtCostCoins, std::to_string(c.ExtraBubblesCostGold));
  setText(txtCostAd, std::to_string(c.ExtraBubblesCostAd));
}

void ContinuePopup::onButtonPressed(bool isGoldCoin) {
  if (btnPressedFlag || !gameScreen || closing()) return;
  // Set before the purse is touched, so a second press during the purchase returns at once.
  btnPressedFlag = true;
  CoinPurse& coins = runtime().use<CoinPurse>();
  const int cost = isGoldCoin ? config().ExtraBubblesCostGold : config().ExtraBubblesCostAd;
  if (!level_popup_rules::canAfford(isGoldCoin ? coins.gold() : coins.ad(), cost)) {
    if (isGoldCoin)
      gameScreen->OpenCoinsPopup();
    else
      gameScreen->OpenAdCoinsPopup();
    // Nothing was spent, so the button is released and the player can try again after getting
    // coins.
    btnPressedFlag = false;
    return;
  }
  if (isGoldCoin)
    coins.SpendGoldCoins(cost);
  else
    coins.SpendAdCoins(cost);
  // The host is copied first so that no member of this popup is read after Close.
  LevelPopupHost* screen = gameScreen;
  Close();
  // The argument says whether ad coins paid, so it is the reverse of the gold flag.
  screen->popupGameLogic().ContinueGameForAd(!isGoldCoin);
}

void ContinuePopup::OnQuitButtonPressed() {
  if (closing()) return;
  // The failed level is recorded only when a host is known, while the failure is tracked in either
  // case.
  if (gameScreen) PPLevelData::setLastLevelFailed(gameScreen->levelNumber());
  runtime().use<LevelFlowAnalytics>().trackLevelFailed();
  LevelPopupHost* screen = gameScreen;
  Close();
  if (!screen) return;
  // The top canvas is closed before the lose popup is requested.
  screen->CloseTopCanvas();
  screen->OpenLosePopupAsync();
}
