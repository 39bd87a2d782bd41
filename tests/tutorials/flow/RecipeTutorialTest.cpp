#include <gtest/gtest.h>

#include <string>

#include "engine/render/Screen.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/FoundationScenes.h"
#include "tutorials/flow/RecipeTutorialScript.h"
#include "tutorials/flow/TutorialLayouts.h"

namespace {

class RecipeTutorial : public ::testing::Test {
 protected:
  explicit RecipeTutorial(engine::Vec2 screenSize = {1080, 1920}) {
    rt().service<engine::Screen>().setSize(screenSize);
    tutorial_layouts::registerTutorialLayouts(rt());
    rt().registerScene(recipe_tutorial::kTrySceneName, recipe_tutorial::buildTryScene);
  }
  // Shutting down here, while map, done and the other members still exist, lets a late callback
  // that captured this find them alive.
  ~RecipeTutorial() override { t.runtime.shutdown(); }
  engine::Runtime& rt() { return t.runtime; }

  /// The stand-in map, its tutorial open as a queue step.
  RecipeTutorialScript& open(bool withTopCanvas = true) {
    rt().loadSceneNow(recipe_tutorial::kTrySceneName);
    top = rt().findObject("CanvasTop");
    // Destroyed before the popup opens, with a step between, so the tutorial starts without a top
    // canvas. `top` keeps the old address, so a test that passes false must not use it.
    if (!withTopCanvas) rt().destroy(*top);
    t.driver.step();
    map = rt().findFirst<BaseScreen>();
    button = rt().findObject("Canvas")->find("RecipePopupOpenButton");
    recipe_tutorial::openAsQueueStep(*map, button, [this] {
      ++done;
      doneAt = rt().time().time;
    });
    t.driver.runUntil([&] { return !map->CurrentPopups().empty(); });
    return *dynamic_cast<RecipeTutorialScript*>(map->CurrentPopups().back());
  }
  static bool shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }

  engine::testing::TestRuntime t;
  BaseScreen* map = nullptr;
  engine::GameObject *button = nullptr, *top = nullptr;
  int done = 0;
  double doneAt = -1;
};

TEST_F(RecipeTutorial, EachStepWaitsForItsButtonAndTheQueueHearsOnceAfterTheClose) {
  RecipeTutorialScript& p = open();
  // A Ref turns false once its object is destroyed, so the popup's end can be tested without
  // touching p, which dangles by then.
  engine::Ref<RecipeTutorialScript> ref(&p);
  EXPECT_FALSE(top->activeSelf()) << "the top bar hides while it plays";
  EXPECT_FALSE(shown(p.GOOpenButton));
  t.driver.runFor(1.0);
  EXPECT_FLOAT_EQ(p.GORecipeBook->transform().localScale.x, 1) << "the book bounced in";
  EXPECT_TRUE(shown(p.GOOpenButton));
  EXPECT_TRUE(shown(p.GOTapAnim));
  t.driver.runFor(5);
  EXPECT_TRUE(p.seqTapAnim.isActive()) << "the first hint repeats until the book is opened";
  EXPECT_FALSE(shown(p.GORecipePopup));

  p.OnOpenButtonPressed();
  EXPECT_FALSE(shown(p.GOTapAnim));
  t.driver.runFor(0.25);
  EXPECT_TRUE(shown(p.GORecipePopup));
  EXPECT_TRUE(shown(p.GOThoughtBubble));
  auto shot = engine::testing::takeScreenshot(rt(), "recipe_tutorial_page");
  EXPECT_TRUE(engine::testing::looksDrawn(shot.image));
  t.driver.runFor(2);
  EXPECT_FALSE(p.isAnimatingHandTap);

  p.OnTapAnyWhereButtonPressed();
  EXPECT_FALSE(shown(p.GOThoughtBubble));
  EXPECT_FALSE(shown(p.GOChef));
  EXPECT_TRUE(shown(p.GOBlackCover));
  EXPECT_TRUE(shown(p.GOTapAnim));
  EXPECT_EQ(p.GOTapAnim->transform().localPosition.xy(), (engine::Vec2{447, 866}));
  EXPECT_EQ(p.GOTapAnim->transform().localEulerAngles.z, -90);
  t.driver.runFor(5);
  EXPECT_TRUE(p.seqTapAnim.isActive()) << "the second hint repeats until the page closes";
  shot = engine::testing::takeScreenshot(rt(), "recipe_tutorial_close_hint");

  p.OnRecipeCloseButtonPressed();
  EXPECT_TRUE(top->activeSelf());
  // The waits that follow add up from this press: at 0.65 s the button is still hidden, at 0.75 s
  // shown, at 1.35 s the popup is gone without a report, at 1.85 s the report is in. Its exact
  // time is checked through doneAt: 1.7 s after the press, give or take one 60 Hz frame.
  const double closed = rt().time().time;
  t.driver.runFor(0.65);
  EXPECT_FALSE(button->activeSelf());
  t.driver.runFor(0.1);
  EXPECT_TRUE(button->activeSelf()) << "0.7 s after the close press";
  t.driver.runFor(0.6);
  EXPECT_FALSE(ref) << "the popup is gone before the report";
  EXPECT_EQ(done, 0);
  t.driver.runFor(0.5);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(doneAt - closed, 1.7, 1.0 / 60 + 1e-6);
  t.driver.runFor(3);
  EXPECT_EQ(done, 1);
}

TEST_F(RecipeTutorial, WithoutATopCanvasNothingIsHiddenOrShown) {
  RecipeTutorialScript& p = open(false);
  EXPECT_FALSE(p.TopCanvas);
  t.driver.runFor(1);
  p.OnOpenButtonPressed();
  t.driver.runFor(0.3);
  p.OnTapAnyWhereButtonPressed();
  p.OnRecipeCloseButtonPressed();
  t.driver.runFor(2);
  EXPECT_EQ(done, 1);
}

/// The book lands on the map's button on any window shape.
class RecipeTutorialShapes : public RecipeTutorial, public ::testing::WithParamInterface<engine::Vec2> {
 protected:
  RecipeTutorialShapes() : RecipeTutorial(GetParam()) {}
};

TEST_P(RecipeTutorialShapes, TheBookFliesToTheButtonsRealPlace) {
  RecipeTutorialScript& p = open();
  t.driver.runFor(1);
  p.OnOpenButtonPressed();
  t.driver.runFor(0.3);
  p.OnTapAnyWhereButtonPressed();
  p.OnRecipeCloseButtonPressed();
  // 0.75 s falls after the landing and before the popup, with the book in it, is destroyed; by
  // 1.35 s there would be nothing left to measure.
  t.driver.runFor(0.75);  // flown, and hidden where it landed
  // Book and button hang under different parents, so their local origins are brought to world
  // space before subtracting.
  const auto centre = [](engine::GameObject& g) { return engine::ui::rectOf(g).localToWorld().apply({0, 0}); };
  const engine::Vec2 d = centre(*p.GORecipeBook) - centre(*button);
  EXPECT_LT(d.length(), 2.f) << "window " << GetParam().x << " x " << GetParam().y;
}

// Aspect ratios 9:16, 3:4 and 9:20, so a flight aimed at one shape's coordinates would be noticed
// on the others.
INSTANTIATE_TEST_SUITE_P(RecipeTutorial, RecipeTutorialShapes,
                         ::testing::Values(engine::Vec2{1080, 1920}, engine::Vec2{1440, 1920},
                                           engine::Vec2{1080, 2400}));

}  // namespace
