#pragma once
// The game screen as its popups use it (the booster bar's part included).
// A popup whose parent screen implements this is "on the game screen"; on
// any other screen the game-only steps are skipped. Main thread only.
#include "board/boosters/BoosterBarHost.h"
#include "foundation/ui/BaseScreen.h"

class GameLogic;
struct LevelInfo;

class LevelPopupHost : public BoosterBarHost {
 public:
  /// The level's shot resolution and turn controller (StartGame, continues, restarts, the attempt's state).
  virtual GameLogic& popupGameLogic() = 0;
  /// The level being played.
  virtual const LevelInfo& popupLevelInfo() const = 0;
  virtual int levelNumber() const = 0;
  /// The coin store, and the ad-coins popup (the continue offer short of coins).
  virtual void OpenCoinsPopup() = 0;
  virtual void OpenAdCoinsPopup() = 0;
  /// The give-up: the retry popup after the chef's lose animation, at the cost of a life.
  virtual void OpenLosePopupAsync() = 0;
  /// The pause popup's continue: scrolling and input come back.
  virtual void onGameResumed() = 0;
  /// One life less (quitting from the pause popup).
  virtual void PenalizePlayer() = 0;
};

/// The game screen behind `popup`'s parent screen, or null off the game screen.
template <class P>
LevelPopupHost* levelHostOf(const P& popup) {
  return dynamic_cast<LevelPopupHost*>(popup.ParentScreen.get());
}
