#pragma once
// Once-only first-launch steps already reported to analytics: "FirstLaunch"
// followed by the step's name, 1 or 0.
#include <string_view>

struct PPFirstLaunchAnalytics {
  static constexpr std::string_view prefKey = "FirstLaunch";

  static bool PlayPressed();
  static void PlayPressed(bool value);
  static bool LevelPopuped();
  static void LevelPopuped(bool value);
  static bool LoadedToLevel1();
  static void LoadedToLevel1(bool value);
  static bool TutorialDismissed();
  static void TutorialDismissed(bool value);
};
