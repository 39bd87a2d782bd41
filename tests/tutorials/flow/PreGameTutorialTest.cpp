/*
 * Opens the start popup of a level on a bare screen and checks the booster tutorial that appears
 * over it. Each test picks the teaching level through a configuration, which the popup's toggles
 * must have before the level is loaded. The tutorial borrows the real toggle: it lifts it into its
 * own popup, waits for the press, then puts it back where it was and closes. Unlocks are
 * remembered between openings, so the order of openings within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/boosters/ButtonPGB.h"
#include "board/screen/LevelPopupLayouts.h"
#include "board/screen/ShippedLevels.h"
#include "board/screen/StartGamePopup.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/Screenshot.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/FoundationLayouts.h"
#include "foundation/ui/FoundationScenes.h"
#include "tutorials/Tutorials.h"
#include "tutorials/flow/PGBDemonstrations.h"
#include "tutorials/flow/PGBSelectionTutorial.h"
#include "tutorials/flow/TutorialManager.h"

namespace {

class PreGameTutorial : public ::testing::Test {
 protected:
  // Layouts and tutorials are installed before the canvas and screen exist, and one frame is
  // stepped so that the screen has started before a popup is opened on it.
  PreGameTutorial() {
    registerFoundationLayouts(rt());
    level_popup_layouts::registerLevelPopupLayouts(rt());
    tutorials::install(rt());
    // Empty scenes under these names, so that a switch to either would build nothing.
    for (const char* scene : {"GameScreen", "LevelScreen"}) rt().registerScene(scene, [](engine::Runtime&) {});
    canvas = &foundation_scenes::createCanvas(rt());
    screen = &foundation_scenes::addScreen(rt(), "LevelScreen", *canvas);
    t.driver.step();
  }
  // Shut down here, while the fixture's members still exist.
  ~PreGameTutorial() override { t.runtime.shutdown(); }
  engine::Runtime& rt() { return t.runtime; }

  /// The start popup of level `n`, its toggles reading `config`.
  StartGamePopup& startPopup(int n, const GameConfiguration& config) {
    StartGamePopup* p = nullptr;
    screen->OpenPopup<StartGamePopup>("Popups/StartGamePopup", [&](StartGamePopup& popup) {
      // Must come before LoadLevelData, which decides from the configuration what to teach. The
      // toggles keep the address and not a copy.
      for (auto& b : popup.buttonsPGB) b->gameConfig = &config;
      popup.LoadLevelData(n);
      p = &popup;
    });
    t.driver.runFor(0.5);
    return *p;
  }
  // The open booster tutorials, in the order in which the screen lists its popups.
  std::vector<PGBSelectionTutorial*> selections() {
    std::vector<PGBSelectionTutorial*> out;
    for (Popup* p : screen->CurrentPopups())
      if (auto* s = dynamic_cast<PGBSelectionTutorial*>(p)) out.push_back(s);
    return out;
  }

  engine::testing::TestRuntime t;
  engine::GameObject* canvas = nullptr;
  BaseScreen* screen = nullptr;
};

// Follows one toggle through the whole lesson: unlocked and granted, lifted into the tutorial,
// pressed, put back, and not taught a second time.
TEST_F(PreGameTutorial, TheStartPopupsToggleIsLiftedArmedAndPutBack) {
  GameConfiguration config = GameConfiguration::Shipped();
  // The level opened below is the same 3, which is what triggers the tutorial.
  config.tutorialPGBSuperSwap = 3;
  StartGamePopup& start = startPopup(3, config);
  ButtonPGB& toggle = *start.buttonsPGB[1];
  engine::GameObject* home = start.GOBoosters.get();
  auto shown = selections();
  ASSERT_EQ(shown.size(), 1u);
  PGBSelectionTutorial& sel = *shown[0];
  // Copied now, to compare with the toggle's position after it has been put back.
  const engine::Vec2 place = sel.prevPos;
  EXPECT_FLOAT_EQ(place.y, -70) << "where the start popup's layout has it";
  EXPECT_TRUE(PPBoosterData::isPGBUnlocked(PGBType::SuperSwap));
  EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::SuperSwap), 2) << "the tutorial level grants two";
  EXPECT_EQ(sel.type, PGBType::SuperSwap);
  EXPECT_EQ(toggle.gameObject().parent(), &sel.gameObject());
  EXPECT_EQ(sel.prevParent.get(), home);
  // Only the height changes, from -70 to -580; the toggle keeps its column.
  const engine::Vec2 lifted = engine::ui::rectOf(toggle.gameObject()).anchoredPosition();
  EXPECT_FLOAT_EQ(lifted.y, -580);
  EXPECT_FLOAT_EQ(lifted.x, sel.prevPos.x);
  EXPECT_FLOAT_EQ(toggle.transform().localScale.x, 0.9f);
  EXPECT_FLOAT_EQ(sel.GOHand->transform().localPosition.y, toggle.transform().localPosition.y + 200);
  EXPECT_EQ(sel.txtDescription->text, "Equip Super Swap to have 3 bubbles visible in the shooter");
  EXPECT_NE(sel.GOAnimationParent->getComponentInChildren<PGBSuperSwapTutorial>(), nullptr);
  t.driver.runFor(1.2);
  const auto shot = engine::testing::takeScreenshot(rt(), "pgb_selection_super_swap");
  EXPECT_TRUE(engine::testing::looksDrawn(shot.image));

  // Pressed through its own button, so the toggle's normal handler runs as well as the tutorial's.
  toggle.gameObject().getComponentInChildren<AnimatedButton>()->Press();
  t.driver.runFor(0.2);
  EXPECT_TRUE(toggle.isActive) << "its own handler armed it first";
  EXPECT_EQ(toggle.gameObject().parent(), home);
  EXPECT_EQ(engine::ui::rectOf(toggle.gameObject()).anchoredPosition(), place);
  EXPECT_FLOAT_EQ(toggle.transform().localScale.x, 1);
  // The popup is still closing at 0.2 s; it is gone after another second, and sel must not be used
  // from then on.
  EXPECT_TRUE(sel.closing());
  t.driver.runFor(1);
  EXPECT_TRUE(selections().empty());
  start.Close();
  t.driver.runFor(1);

  // The configuration still names level 3, so only the remembered unlock can keep the tutorial
  // away.
  startPopup(3, config);
  EXPECT_TRUE(selections().empty()) << "once unlocked it is not taught again";
}

// Both boosters are taught on level 4. The popups must come in toggle order and hold toggles 0 and
// 2, each with its own demonstration, so neither may take the other's button.
TEST_F(PreGameTutorial, TwoBoostersOnOneLevelGetAPopupEachForTheirOwnToggle) {
  GameConfiguration config = GameConfiguration::Shipped();
  config.tutorialPGBExtraBubbles = config.tutorialPGBChargeFill = 4;
  StartGamePopup& start = startPopup(4, config);
  auto shown = selections();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->type, PGBType::ExtraBubbles);
  EXPECT_EQ(shown[0]->GOButton.get(), &start.buttonsPGB[0]->gameObject());
  EXPECT_EQ(shown[1]->type, PGBType::ChargeFill);
  EXPECT_EQ(shown[1]->GOButton.get(), &start.buttonsPGB[2]->gameObject());
  EXPECT_NE(shown[0]->GOAnimationParent->getComponentInChildren<PGBExtraBubblesTutorial>(), nullptr);
  EXPECT_NE(shown[1]->GOAnimationParent->getComponentInChildren<PGBChargeFillTuorial>(), nullptr);
}

TEST_F(PreGameTutorial, ALevelThatTeachesNoBoosterOpensNothing) {
  startPopup(2, GameConfiguration::Shipped());
  EXPECT_TRUE(selections().empty());
  // The one popup left is the start popup itself, so nothing of another kind was opened either.
  EXPECT_EQ(screen->CurrentPopups().size(), 1u);
}

}  // namespace
