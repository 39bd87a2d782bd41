#pragma once
// The game screen as the booster bar and the shop use it: what play is doing
// (the press guards), the launcher's aim, arming a booster and the top canvas
// shown over the board while the shop is open. The game screen implements it;
// the shop finds it by asking its parent screen. Main thread only.
#include "board/boosters/BoosterRules.h"
#include "foundation/events/GameTypes.h"

class BaseScreen;

class BoosterBarHost {
 public:
  virtual ~BoosterBarHost() = default;
  /// What the game is doing now.
  virtual booster_rules::PlayState boosterPlayState() const = 0;
  /// Lets go of an aim in progress without shooting.
  virtual void InterruptAim() = 0;
  /// The armed booster's bubble goes onto the launcher.
  virtual void ApplyBooster(IGBBubbleType type) = 0;
  /// The screen the shop opens on.
  virtual BaseScreen& boosterScreen() = 0;
  /// The canvas over the board while the continue offer or the shop is open.
  virtual void OpenTopCanvas() = 0;
  virtual void CloseTopCanvas() = 0;
};
