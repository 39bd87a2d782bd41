/*
 * Reports a new player's first steps, each handler following the same path: leave if the stored
 * flag is set, send the event, then set the flag. Because the flags are stored, a step already
 * reported stays silent in later runs.
 */
#include "online/analytics/FirstLaunchAnalytics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/data/PPFirstLaunchAnalytics.h"
#include "foundation/ui/ScreenTransition.h"
#include "online/analytics/Analytics.h"

void FirstLaunchAnalytics::start() {
  // The tutorial's dismissal alone decides this, even if other steps were never reported.
  if (PPFirstLaunchAnalytics::TutorialDismissed()) {
    runtime().destroy(gameObject());
    return;
  }
  gameObject().dontDestroyOnLoad();
  own(ScreenTransition::PlayPressedEvent.connect([this] { onPlayPressed(); }));
}

void FirstLaunchAnalytics::onPlayPressed() {
  if (PPFirstLaunchAnalytics::PlayPressed()) return;
  Analytics::trackFacebookEvent("qe_play_button_pressed");
  PPFirstLaunchAnalytics::PlayPressed(true);
}

void FirstLaunchAnalytics::onLevelPopup(int levelNo) {
  // The level is tested too, so popups of other levels neither send the event nor use up the flag.
  if (levelNo != 1 || PPFirstLaunchAnalytics::LevelPopuped()) return;
  Analytics::trackFacebookEvent("qe_level1_popuped");
  PPFirstLaunchAnalytics::LevelPopuped(true);
}

void FirstLaunchAnalytics::onLevelStarted(int levelNo) {
  if (levelNo != 1 || PPFirstLaunchAnalytics::LoadedToLevel1()) return;
  Analytics::trackFacebookEvent("qe_loaded_level1");
  PPFirstLaunchAnalytics::LoadedToLevel1(true);
}

void FirstLaunchAnalytics::onTutorialDismissed(const std::string& tutorialName) {
  if (tutorialName != kShootTutorial || PPFirstLaunchAnalytics::TutorialDismissed()) return;
  Analytics::trackFacebookEvent("qe_tutorial1_dismissed");
  PPFirstLaunchAnalytics::TutorialDismissed(true);
}
