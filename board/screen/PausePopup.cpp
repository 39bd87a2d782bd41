#include "board/screen/PausePopup.h"

#include "board/logic/GameLogic.h"
#include "board/screen/LevelFlowAnalytics.h"
#include "board/screen/LevelPopupHost.h"
#include "engine/store/Store.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/sound/SoundPlayer.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/ConfirmationPopup.h"
#include "foundation/ui/ScreenTransition.h"
#include "foundation/ui/SpriteSwapper.h"

namespace {

constexpr const char* kMusicKey = "music_enabled";
constexpr const char* kSoundKey = "sound_enabled";

void swapSprite(const engine::Ref<AnimatedButton>& b) {
  if (b)
    if (auto* s = b->getComponent<SpriteSwapper>()) s->SwapSprite();
}

/// Flips the stored flag; answers whether the switch is now on.
bool flip(const char* key) {
  const int v = engine::prefs().getInt(key, 0);
  engine::prefs().setInt(key, 1 - v);
  return v == 0;
}

}  // namespace

void PausePopup::onPopupStart() {
  if (engine::prefs().getInt(kMusicKey, 0) == 0) swapSprite(musicButton);
  if (engine::prefs().getInt(kSoundKey, 0) == 0) swapSprite(soundButton);
}

void PausePopup::OnMusicButtonPressed() {
  const bool on = engine::prefs().getInt(kMusicKey, 0) == 0;
  SoundPlayer::SetMusicEnabled(on);
  flip(kMusicKey);
  swapSprite(musicButton);
}

void PausePopup::OnSoundButtonPressed() {
  const bool on = engine::prefs().getInt(kSoundKey, 0) == 0;
  SoundPlayer::SetSoundEnabled(on);
  flip(kSoundKey);
  swapSprite(soundButton);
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
  engine::Ref<PausePopup> self(this);
  screen->OpenPopup<ConfirmationPopup>("Popups/ConfirmationPopup", [self](ConfirmationPopup& confirm) {
    confirm.SetInfo(kQuitText, kQuitDetail, [self] {
      if (PausePopup* p = self.get()) p->quitAccepted();
    });
  });
}

void PausePopup::quitAccepted() {
  LevelPopupHost* host = levelHostOf(*this);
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
