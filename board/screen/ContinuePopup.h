#pragma once
// ContinuePopup: the offer of more bubbles (more rows on timer levels) for
// gold coins or ad coins when the player runs out, or the give-up.
//
// SetInfo fills the texts from the first goal and the configuration. A
// purchase button is taken once at a time (btnPressedFlag): with enough of
// the currency the price is spent, the popup closes and play continues
// (GameLogic::ContinueGameForAd; the count is set, not added); short of it
// the store (gold) or the ad-coins popup opens over this one and the flag
// clears for another try. The offer has no limit. Give-up stores the level as
// the last failed one, reports the failure, closes, hides the top canvas and
// starts the lose sequence. Main thread only.
#include "foundation/ui/Popup.h"

namespace engine::ui {
class Text;
}
struct GameConfiguration;
class LevelPopupHost;

class ContinuePopup : public Popup {
 public:
  const GameConfiguration* GameConfig = nullptr;
  engine::Ref<engine::ui::Text> txtHeader, txtDescription;
  engine::Ref<engine::ui::Text> txtBubbleCountCoins, txtCostCoins, txtBubbleCountAd, txtCostAd;
  engine::Ref<engine::ui::Text> txtButtonGold, txtButtonAd;
  /// The game screen (SetInfo); it outlives its popups.
  LevelPopupHost* gameScreen = nullptr;
  bool btnPressedFlag = false;

  void SetInfo(LevelPopupHost& screen);
  void onButtonPressed(bool isGoldCoin);
  void OnQuitButtonPressed();

 private:
  const GameConfiguration& config() const;
};
