#pragma once
// The booster shop as the buttons that open it see it: the popup at
// kBuyBoostersPopupPath carries a component implementing this, and the
// pressed button hands itself over once the popup has opened.
#include "foundation/events/GameTypes.h"

class InGameBoosterButton;
class ButtonPGB;

inline constexpr const char* kBuyBoostersPopupPath = "Popups/BuyBoostersPopup";

class BoosterShop {
 public:
  virtual ~BoosterShop() = default;
  /// Sells packs of an in-game booster; after a purchase `button` shows its new count.
  virtual void Initialize(IGBBubbleType type, InGameBoosterButton& button) = 0;
  /// Sells packs of a pre-game booster; after a purchase `button` shows its count and is switched on.
  virtual void Initialize(PGBType type, ButtonPGB& button) = 0;
};
