#pragma once
// PausePopup: resume, the music and sound switches, help, and quit at the
// cost of a life.
//
// The switches are the settings popup's ones (sound_switches): a press turns
// one over, the sound system hears it and the flag is stored; on its first
// frame a switch that is off shows its "off" sprite. Continue
// resumes the game screen and closes. Quit asks for confirmation; accepted
// on the game screen it takes a life, stores the level as the last failed
// one, reports the failure and leaves for the map. When the popup goes, the
// game screen's board gets its per-turn scroll. Main thread only.
#include "foundation/ui/Popup.h"

class AnimatedButton;
class ScreenTransition;

class PausePopup : public Popup {
 public:
  static constexpr const char* kQuitText = "Do you really want to quit the game?";
  static constexpr const char* kQuitDetail = "(You will lose a life)";
  static constexpr const char* kHelpText =
      "Aim with your finger and let go to shoot.\nMatch three or more bubbles of one colour\nto pop them. "
      "Tap the bubbles below\nthe launcher to swap them.";

  /// Each carries a SpriteSwapper.
  engine::Ref<AnimatedButton> musicButton, soundButton;
  /// Its Scene is the map (set in the layout).
  engine::Ref<ScreenTransition> transition;

  void OnContinueButtonPressed();
  void OnQuitButtonPressed();
  void OnMusicButtonPressed();
  void OnSoundButtonPressed();
  void btnHelpPressed();

 protected:
  void onPopupStart() override;
  void onListenerDestroy() override;

 private:
  void quitAccepted();

  bool leaving_ = false;  // quit accepted: the scene is changing
};
