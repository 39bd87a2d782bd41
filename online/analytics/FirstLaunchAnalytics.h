#pragma once
// FirstLaunchAnalytics: the first steps of a new player, each reported once
// per installation (stored flags "FirstLaunch" + step):
//   a transition to "LevelScreen" starts   "qe_play_button_pressed"  PlayPressed
//   level 1's pin opens its start popup    "qe_level1_popuped"       LevelPopuped
//   level 1 starts                         "qe_loaded_level1"        LoadedToLevel1
//   the lesson "ShootTutorial" ends       "qe_tutorial1_dismissed"  TutorialDismissed
// A scene object. On its first frame it destroys itself when TutorialDismissed
// is already set; otherwise it keeps itself across scene loads and listens for
// the rest of the process. The play button is heard directly; the level pin,
// the game screen and the tutorials call onLevelPopup, onLevelStarted and
// onTutorialDismissed (their owners connect their events here).
#include <string>

#include "engine/core/Component.h"

class FirstLaunchAnalytics : public engine::Component {
 public:
  /// The name of the shooting lesson, as its dismissal reports it (exactly:
  /// "ChargedShootTutorial" is another lesson).
  static constexpr const char* kShootTutorial = "ShootTutorial";

  void onPlayPressed();
  void onLevelPopup(int levelNo);
  void onLevelStarted(int levelNo);
  void onTutorialDismissed(const std::string& tutorialName);

 protected:
  void start() override;
};
