#pragma once
// HowToPopup: the how-to-play help, opened from the settings popup. Four
// sections (the basics, the boosters, the special bubbles, the blockers),
// one open at a time through their toggles, list a button for every lesson:
// a lesson's button replays it with its play button captioned "Done" (only
// closing it: no level starts, no sound plays), a pre-game booster's button
// opens PGBHowToPlay for it. The timer lesson has no button.
//
// transformArrange(section) puts the section headers at these heights at
// once (header 0 never moves; another value moves nothing):
//   section   header 1   header 2   header 3
//      0        -120       -270       -420
//      1         270       -270       -420
//      2         270        120       -420
//      3         270        120        -30
// It runs with 0 when the popup is created; when it is shown, the first
// section's toggle (the second child of the toggle group's first child) is
// switched on.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/ui/Popup.h"

class StartGamePopup;

class HowToPopup : public Popup {
 public:
  static constexpr const char* kPath = "Popups/HowToPopup";
  static constexpr const char* kDoneCaption = "Done";

  /// The four section headers.
  std::vector<engine::Ref<engine::GameObject>> btnCollection;
  engine::Ref<engine::GameObject> GOToggleGroup;
  /// Not read.
  engine::Ref<StartGamePopup> startGamePopup;

  void transformArrange(int section);

  void btnShootTutorial();
  void btnChargedShootTutorial();
  void btnChargedFillTutorial();
  void btnSwapBubbleTutorial();
  void btnBirdTutorial();
  void btnIGBColorBombTutorial();
  void btnIGBRainbowTutorial();
  void btnIGBHorizontalTutorial();
  void btnIGBTapAndBlastTutorial();
  void btnIGBBeamBoosterTutorial();
  void btnIGBHookTutorial();
  void btnSBBombTutorial();
  void btnSBHorizontalTutorial();
  void btnSBTintBombTutorial();
  void btnSBDirectionalLineBlastTutorial();
  void btnSBColorBombTutorial();
  void btnSBFireCrackerTutorial();
  void btnBlockerChameleonTutorial();
  void btnBlockerFlyingTutorial();
  void btnBlockerIronTutorial();
  void btnBlockerSpiderWebTutorial();
  void btnPGBExtraBubblesTutorial();
  void btnPGBSuperSwapTutorial();
  void btnPGBChargeFillTutorial();

 protected:
  void onPopupAwake() override;
  void onEnable() override;

 private:
  void openLesson(const std::string& layout);
  void openPGBHelp(int type);
};
