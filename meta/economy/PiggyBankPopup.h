#pragma once
// PiggyBankPopup ("Popups/PiggyBankPopup"): the bank's coins on a bar of 70,
// the pig, what the bank does, and the button that buys it.
//
// The opener sets the mode before the first frame: setupPiggyBankPopup
// (normal) or setupPiggyBankLastCall (the window is over: the last offer).
// First frame: listens to the bank's coin changes (each refreshes the popup
// in normal mode at once), disables the buy button, shows "Unavailable" and
// asks its PurchaseManager to initialise the store; the answer enables the
// button with "Open " and the store's price ("₹" written "Rs "). A store
// that does not sell the bank's product leaves the button disabled on
// "Unavailable" (so it never looks buyable and does nothing). Buying needs
// at least 20 coins. Closing the last offer empties the bank and clears its
// shown flag. The help panel closes with its animator's "Close", hidden 0.5 s
// later. Main thread only.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "foundation/ui/Popup.h"
#include "online/purchases/PurchasingService.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class AnimatedButton;
class PurchaseManager;

class PiggyBankPopup : public Popup {
 public:
  static constexpr float kHelpHideSeconds = 0.5f;

  engine::Ref<engine::ui::Image> progressBarFill;
  engine::Ref<engine::ui::Text> currentPiggyCoinsAmount;
  engine::Ref<engine::ui::Text> minPiggyCoinsAmount;
  engine::Ref<engine::ui::Text> maxPiggyCoinsAmount;
  engine::Ref<engine::ui::Text> currentPiggyBankPrice;
  engine::Ref<engine::ui::Text> currentPiggyBankDescription;
  /// The buy button's object (shown from 20 coins).
  engine::Ref<engine::GameObject> GOPiggyBankOpen;
  engine::Ref<engine::GameObject> GOProgressBar;
  engine::Ref<engine::GameObject> GOPiggyBankNormal;
  engine::Ref<engine::GameObject> GOPiggyBankFull;
  engine::Ref<engine::GameObject> GOHelpPopup;
  engine::Ref<engine::GameObject> GOLastCallText;
  /// The buy button (interactable once the store has answered).
  engine::Ref<AnimatedButton> purchaseButton;
  engine::Ref<engine::Animator> animatorHelpPopup;
  bool piggyBankLastCall = false;
  engine::Ref<PurchaseManager> purchaseManager;

  void setupPiggyBankPopup();
  void setupPiggyBankLastCall();
  void btnPurchaseCoinsPressed();
  void btnClosePressed();
  void btnHelpPressed();
  void btnHelpClosePressed();
  void onPurchaseManagerInitialized(const IStoreController& store);
  void OnPiggyCoinsChanged() { setupPiggyBankPopup(); }

 protected:
  void onPopupStart() override;

 private:
  void show(bool lastCall);
  void setPrice(const std::string& text, bool buyable);

  engine::ScopedConnection coinsConnection_;
  engine::RoutineHandle hideHelp_;
};
