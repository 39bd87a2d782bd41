/*
 * Runs levels in the game screen and checks how tutorials hold play back. play() enters a level,
 * until() waits for a popup by name, and the tests answer it as a player would, through the
 * lesson's play button or the booster button itself. A taught booster goes through two popups: a
 * selection popup that borrows the booster's own button, then that booster's lesson.
 * CanPlayerShoot(), started() and shouldShowTutorial tell whether play is still held.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "board/boosters/InGameBoosterButton.h"
#include "board/boosters/InGameBoostersWidget.h"
#include "engine/testing/Screenshot.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/data/PPBoosterData.h"
#include "tests/tutorials/TutorialSceneFixture.h"
#include "tutorials/flow/IGBSelection.h"

namespace {

using TutorialFlow = tutorial_test::TutorialScene;

std::array<engine::Vec3, 4> cornersOf(engine::GameObject& g) { return engine::ui::rectOf(g).worldCorners(); }
// World corners are compared because moving the button to another parent can change its local
// values even when it stays put on screen.
void expectSamePlace(const std::array<engine::Vec3, 4>& a, const std::array<engine::Vec3, 4>& b) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(a[i].x, b[i].x, 0.01f) << "corner " << i;
    EXPECT_NEAR(a[i].y, b[i].y, 0.01f) << "corner " << i;
  }
}

TEST_F(TutorialFlow, LevelOneOpensTheShotLessonAndPlayStartsWhenItCloses) {
  for (int attempt = 0; attempt < 2; ++attempt) {  // a retry shows it again
    play(1);
    ASSERT_TRUE(until("ShootTutorial")) << "attempt " << attempt + 1 << ": after the objective popup";
    EXPECT_TRUE(manager()->shouldShowTutorial);
    // 120 frames without a press show that play does not begin by itself while the lesson is open.
    step(120);
    EXPECT_FALSE(screen->CanPlayerShoot()) << "play waits for the lesson";
    top<TutorialBase>()->btnPlayPressed();
    EXPECT_FALSE(manager()->shouldShowTutorial);
    EXPECT_TRUE(started());
    ASSERT_TRUE(runUntil([&] { return screen->CanPlayerShoot(); }, 5));
    rt().loadSceneNow(GameScreen::kMapScene);
  }
}

TEST_F(TutorialFlow, ALevelWithoutATutorialStartsPlayAtOnce) {
  play(2);
  ASSERT_TRUE(runUntil([&] { return started(); }));
  EXPECT_FALSE(manager()->shouldShowTutorial);
  EXPECT_TRUE(screen->CurrentPopups().empty());
}

TEST_F(TutorialFlow, ABoostersTutorialHandsTheRealButtonToItsPopupThenShowsItsLesson) {
  const int level = GameConfiguration::Shipped().tutorialIGBHook;
  play(level);
  InGameBoosterButton& hook = *screen->inGameBoostersWidget->button(IGBBubbleType::Hook);
  engine::GameObject& button = hook.gameObject();
  EXPECT_TRUE(PPBoosterData::isIGBUnlocked(IGBBubbleType::Hook));
  EXPECT_TRUE(hook.isAvailableInfinetly);
  EXPECT_EQ(hook.amountText->text, "∞");
  // Taken before the popup borrows the button, as the reference for both the lifted and the
  // returned position; `bar` does the same for the parent.
  const auto inTheBar = cornersOf(button);
  engine::GameObject* bar = button.parent();

  ASSERT_TRUE(until("IGBSelectionTutorial"));
  IGBSelection& selection = *top<IGBSelection>();
  EXPECT_EQ(selection.txtDescription->text, "Time to upgrade:\nHook\nUnlimited use this level only");
  EXPECT_EQ(button.parent(), &selection.gameObject()) << "lifted into the popup";
  expectSamePlace(cornersOf(button), inTheBar);
  EXPECT_EQ(selection.GOHand->transform().localPosition.y, button.transform().localPosition.y + 150);
  EXPECT_EQ(selection.GOHand->siblingIndex(), selection.gameObject().childCount() - 1);
  EXPECT_FALSE(screen->CanPlayerShoot());
  step(30);
  const auto shot = engine::testing::takeScreenshot(rt(), "igb_selection_hook");
  EXPECT_TRUE(engine::testing::looksDrawn(shot.image));

  // Pressing the real button arms the hook and gives the button back within the same call: no
  // frame runs before the next checks.
  hook.OnButtonPressed();
  EXPECT_TRUE(screen->PlayerBubbles->IsIGBActive) << "the press armed the hook";
  EXPECT_EQ(button.parent(), bar) << "given back";
  expectSamePlace(cornersOf(button), inTheBar);
  step();
  EXPECT_TRUE(screen->CurrentPopups().empty());
  // The selection popup is gone one step after the press, and the lesson follows about half a
  // second later: not there after 0.45 s, there within a further 0.2 s.
  t.driver.runFor(0.45);
  EXPECT_NE(topName(), "IGBHookTutorial");
  ASSERT_TRUE(until("IGBHookTutorial", 0.2));
  EXPECT_FALSE(screen->CanPlayerShoot());
  top<TutorialBase>()->btnPlayPressed();
  EXPECT_TRUE(started());
  EXPECT_FALSE(manager()->shouldShowTutorial);

  // Later uses of the unlimited button open nothing.
  manager()->completeIGBTutorialStage1();
  t.driver.runFor(1);
  EXPECT_TRUE(screen->CurrentPopups().empty());
}

/// A booster made unlimited by its row but not taught (a later row decides,
/// or a later booster is taught): its first press in play opens no lesson.
struct Untaught {
  const char* name;
  int GameConfiguration::*taught;
  const char* shown;
};

class TutorialFlowUntaught : public tutorial_test::TutorialScene, public ::testing::WithParamInterface<Untaught> {};

TEST_P(TutorialFlowUntaught, ItsFirstPressInPlayOpensNoLesson) {
  GameConfiguration config = GameConfiguration::Shipped();
  config.tutorialIGBColorBomb = 44;
  config.*GetParam().taught = 44;
  play(44, &config);
  InGameBoosterButton& colorBomb = *screen->inGameBoostersWidget->button(IGBBubbleType::ColorBomb);
  EXPECT_TRUE(colorBomb.isAvailableInfinetly);
  ASSERT_TRUE(until(GetParam().shown));
  // top<TutorialBase>() is null for the selection popup, which has another type, so the cast
  // itself picks the branch: Timer shows a lesson at once, Hook a selection first.
  if (auto* lesson = top<TutorialBase>()) {
    lesson->btnPlayPressed();
  } else {  // the other booster's two stages
    screen->inGameBoostersWidget->button(IGBBubbleType::Hook)->OnButtonPressed();
    ASSERT_TRUE(until("IGBHookTutorial", 1));
    top<TutorialBase>()->btnPlayPressed();
    // The hook's tutorial press armed a booster; without this reset the IsIGBActive check further
    // down could pass without the colour bomb's press.
    screen->PlayerBubbles->IsIGBActive = false;
  }
  ASSERT_TRUE(runUntil([&] { return screen->CanPlayerShoot(); }, 5));
  colorBomb.OnButtonPressed();
  EXPECT_TRUE(screen->PlayerBubbles->IsIGBActive) << "the unlimited press arms it";
  // 1.5 s outlasts the half-second delay after which a taught booster's lesson opens.
  t.driver.runFor(1.5);
  EXPECT_TRUE(screen->CurrentPopups().empty()) << "no lesson in the middle of play";
}

INSTANTIATE_TEST_SUITE_P(
    TutorialFlow, TutorialFlowUntaught,
    ::testing::Values(Untaught{"TheTimerLessonIsShown", &GameConfiguration::tutorialTimer, "TimerTutorial"},
                      Untaught{"TheHookIsTaught", &GameConfiguration::tutorialIGBHook, "IGBSelectionTutorial"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TutorialFlow, ABoosterTutorialOnARetryStillTakesTheButtonsPress) {
  const int level = GameConfiguration::Shipped().tutorialIGBBeam;
  PPLevelData::setLevelAttemptStatus(level);  // not the first attempt: no first-attempt popup
  play(level);
  ASSERT_TRUE(until("IGBSelectionTutorial"));
  screen->inGameBoostersWidget->button(IGBBubbleType::Beam)->OnButtonPressed();
  EXPECT_TRUE(screen->PlayerBubbles->IsIGBActive);
  EXPECT_TRUE(until("IGBBeamBoosterTutorial", 1));
}

}  // namespace

namespace {

TEST_F(TutorialFlow, ALessonWithoutALayoutStartsPlayAtOnce) {
  play(2);
  ASSERT_TRUE(runUntil([&] { return started(); }));
  // Play has already begun at this point, so the flag is put back; otherwise started() would hold
  // at the end whatever showTutorial() did. The manager's fields are then filled by hand as for a
  // generic lesson, with a popup name that has no layout.
  screen->GameLogic->GameStarted = false;
  TutorialManager& m = *manager();
  m.shouldShowTutorial = true;
  m.inGameTutorialType = EnTutIngameType::Generic;
  m.tutorialPopupName = "Popups/Tutorials/NoSuchTutorial";
  m.showTutorial();
  EXPECT_FALSE(m.shouldShowTutorial);
  EXPECT_TRUE(started());
}

}  // namespace
