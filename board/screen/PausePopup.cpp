/*
 * Carries out the pause popup's buttons and what follows when it goes away. The game is reached
 * through levelHostOf, so off the game screen continue just closes and an accepted quit does
 * nothing. closing() and leaving_ then decide the teardown: the board scrolls after a plain close,
 * but not after an accepted quit.
 */
#include "board/screen/PausePopup.h"

#include "board/logic/GameLogic.h"
#include "board/screen/LevelFlowAnalytics.h"
#include "board/screen/LevelPopupHost.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/sound/SoundSwitches.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/ConfirmationPopup.h"
#include "foundation/ui/ScreenTransition.h"
#include "foundation/ui/SpriteSwapper.h"

namespace {

void swapSprite(const engine::Ref<AnimatedButton>& b) {
  if (b)
    if (auto* s = b->getComponent<SpriteSwapper>()) s->SwapSprite();
}

}  // namespace

void PausePopup::onPopupStart() {
  if (!sound_switches::musicOn()) swapSprite(musicButton);
  if (!sound_switches::soundOn()) swapSprite(soundButton);
}

void PausePopup::OnMusicButtonPressed() {
  const bool shown = sound_switches::musicOn();
  // SwapSprite flips the picture without knowing the switch's state, so it runs only when the
  // toggle really changed it; otherwise picture and state would drift apart.
  if (sound_switches::toggleMusic() != shown) swapSprite(musicButton);
}

void PausePopup::OnSoundButtonPressed() {
  const bool shown = sound_switches::soundOn();
  if (sound_switches::toggleSound() != shown) swapSprite(soundButton);
}

void PausePopup::OnContinueButtonPressed() {
  if (closing()) return;
  if (LevelPopupHost* host = levelHostOf(*this)) host->onGameResumed();
  Close();
}

void PausePopup::btnHelpPressed() {
  if (BaseScreen* screen = ParentScreen.get())
    screen->OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup& alert) { alert.SetText(kHelpText); });
}

void PausePopup::OnQuitButtonPressed() {
  BaseScreen* screen = ParentScreen.get();
  if (!screen) return;
  // The confirmation may be answered after this popup is gone; the Ref then yields null and the
  // answer is dropped.
  engine::Ref<PausePopup> self(this);
  screen->OpenPopup<ConfirmationPopup>("Popups/ConfirmationPopup", [self](ConfirmationPopup& confirm) {
    confirm.SetInfo(kQuitText, kQuitDetail, [self] {
      if (PausePopup* p = self.get()) p->quitAccepted();
    });
  });
}

void PausePopup::quitAccepted() {
  LevelPopupHost* host = levelHostOf(*this);
  // leaving_ is set before the life is taken, so a second acceptance can't cost another.
  if (!host || leaving_) return;
  leaving_ = true;
  host->PenalizePlayer();
  PPLevelData::setLastLevelFailed(host->levelNumber());
  runtime().use<LevelFlowAnalytics>().trackLevelFailed();
  if (ScreenTransition* t = transition.get()) t->PerformTransition();
}

void PausePopup::onListenerDestroy() {
  Popup::onListenerDestroy();
  // A popup closed by the player lets the board scroll; one torn down with its scene does nothing.
  if (!closing() || leaving_) return;
  if (LevelPopupHost* host = levelHostOf(*this)) host->popupGameLogic().performScroll();
}
