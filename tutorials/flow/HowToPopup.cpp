/*
 * Runs the how-to-play help: it spaces the section headers and turns each button press into
 * another popup on the parent screen. Lesson buttons pass a layout name to `openLesson`, and
 * booster buttons pass a number to `openPGBHelp`. Both set up the new popup in a callback, and
 * both do nothing when `ParentScreen` is empty.
 */
#include "tutorials/flow/HowToPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/ui/BaseScreen.h"
#include "tutorials/flow/PGBHowToPlay.h"
#include "tutorials/flow/TutorialBase.h"
#include "tutorials/flow/TutorialDecision.h"

void HowToPopup::onPopupAwake() { transformArrange(0); }

void HowToPopup::onEnable() {
  engine::GameObject* group = GOToggleGroup.get();
  engine::GameObject* first = group ? group->child(0) : nullptr;
  engine::GameObject* toggle = first ? first->child(1) : nullptr;
  // Every step down to the toggle is checked, so a layout without the group or its children just
  // leaves the toggles as they are.
  if (auto* t = toggle ? toggle->getComponent<engine::ui::Toggle>() : nullptr) t->setIsOn(true);
}

void HowToPopup::transformArrange(int section) {
  // Rows are sections and columns are headers 1 to 3. Headers up to the open section take the
  // upper places 270, 120 and -30; later ones take the lower places, 390 units further down, which
  // leaves a gap for the open section's content.
  static constexpr float heights[4][3] = {{-120, -270, -420}, {270, -270, -420}, {270, 120, -420}, {270, 120, -30}};
  if (section < 0 || section > 3) return;
  // Starts at 1 because header 0 stays put, hence the `h - 1` column; section 2 with h = 3 reads
  // -420. A shorter `btnCollection` just ends the loop early.
  for (std::size_t h = 1; h < 4 && h < btnCollection.size(); ++h)
    if (engine::GameObject* header = btnCollection[h].get())
      header->transform().localPosition.y = heights[section][h - 1];
}

void HowToPopup::openLesson(const std::string& layout) {
  if (BaseScreen* s = ParentScreen.get())
    s->OpenPopup<TutorialBase>(tutorial_decision::kPathPrefix + layout, [](TutorialBase& lesson) {
      // `textLabel` is the caption `lesson_layout::build` finds on the play button; when it is
      // empty the button keeps its own text.
      if (engine::ui::Text* caption = lesson.textLabel.get()) caption->text = kDoneCaption;
    });
}

void HowToPopup::openPGBHelp(int type) {
  if (BaseScreen* s = ParentScreen.get())
    s->OpenPopup<PGBHowToPlay>(PGBHowToPlay::kPath, [type](PGBHowToPlay& help) { help.setupForPGBType(type); });
}

// The names must match the `layout` of a registered lesson. They are plain strings, so a misspelt
// one still compiles.
void HowToPopup::btnShootTutorial() { openLesson("ShootTutorial"); }
void HowToPopup::btnChargedShootTutorial() { openLesson("ChargedShootTutorial"); }
void HowToPopup::btnChargedFillTutorial() { openLesson("ChargedFillTutorial"); }
void HowToPopup::btnSwapBubbleTutorial() { openLesson("SwapBubbleTutorial"); }
void HowToPopup::btnBirdTutorial() { openLesson("BirdTutorial"); }
void HowToPopup::btnIGBColorBombTutorial() { openLesson("IGBColorBombTutorial"); }
void HowToPopup::btnIGBRainbowTutorial() { openLesson("IGBRainbowTutorial"); }
void HowToPopup::btnIGBHorizontalTutorial() { openLesson("IGBHorizontalTutorial"); }
void HowToPopup::btnIGBTapAndBlastTutorial() { openLesson("IGBTapAndBlastTutorial"); }
void HowToPopup::btnIGBBeamBoosterTutorial() { openLesson("IGBBeamBoosterTutorial"); }
void HowToPopup::btnIGBHookTutorial() { openLesson("IGBHookTutorial"); }
void HowToPopup::btnSBBombTutorial() { openLesson("SBBombTutorial"); }
void HowToPopup::btnSBHorizontalTutorial() { openLesson("SBHorizontalTutorial"); }
void HowToPopup::btnSBTintBombTutorial() { openLesson("SBTintBombTutorial"); }
void HowToPopup::btnSBDirectionalLineBlastTutorial() { openLesson("SBDirectionalLineBlastTutorial"); }
void HowToPopup::btnSBColorBombTutorial() { openLesson("SBColorBombTutorial"); }
void HowToPopup::btnSBFireCrackerTutorial() { openLesson("SBFireCrackerTutorial"); }
void HowToPopup::btnBlockerChameleonTutorial() { openLesson("BlockerChameleonTutorial"); }
void HowToPopup::btnBlockerFlyingTutorial() { openLesson("BlockerFlyingTutorial"); }
void HowToPopup::btnBlockerIronTutorial() { openLesson("BlockerIronTutorial"); }
void HowToPopup::btnBlockerSpiderWebTutorial() { openLesson("BlockerSpiderWebTutorial"); }
void HowToPopup::btnPGBExtraBubblesTutorial() { openPGBHelp(0); }
void HowToPopup::btnPGBSuperSwapTutorial() { openPGBHelp(1); }
void HowToPopup::btnPGBChargeFillTutorial() { openPGBHelp(2); }
