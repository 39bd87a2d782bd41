/*
 * Drives the registered foundation scenes through a real runtime: tests click named buttons or
 * press Escape, advance simulated time, then read back scene names, popups, stored flags or
 * pixels. The fixture has already loaded the home scene and run one frame before a test body
 * starts. Clicks act after a short delay, so a test has to run time forward between a click and
 * its check. Objects are looked up by name or type when needed, because a scene change replaces
 * them.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToastView.h"
#include "foundation/sound/BackgroundMusic.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/ConfirmationPopup.h"
#include "foundation/ui/FoundationScenes.h"
#include "foundation/ui/SettingsPopup.h"

namespace {

struct FoundationScenes : ::testing::Test {
  engine::testing::TestRuntime t;
  FoundationScenes() {
    registerFoundationScenes(t.runtime);
    t.runtime.loadSceneNow(kHomeSceneName);
    t.driver.step();
  }
  // Gives null both when no object has that name and when the object lacks the component.
  AnimatedButton* button(const char* name) {
    engine::GameObject* g = t.runtime.findObject(name);
    return g ? g->getComponent<AnimatedButton>() : nullptr;
  }
  BaseScreen* screen() { return t.runtime.findFirst<BaseScreen>(); }
};

TEST_F(FoundationScenes, NextButtonsGoRoundTheThreeScenesWithTheMusicVolume) {
  ASSERT_NE(screen(), nullptr);
  ASSERT_NE(BackgroundMusic::Find(), nullptr);
  struct Step {
    const char* scene;
    float volume;
  };
  // Each round starts in the scene the previous one reached, so the order of the steps is the
  // order of the circle: home, LevelScreen, GameScreen, home.
  for (Step s : {Step{"LevelScreen", 1.0f}, Step{"GameScreen", 0.5f}, Step{kHomeSceneName, 1.0f}}) {
    // Looked up again in each round, since the button belongs to the scene that is about to be
    // left.
    AnimatedButton* next = button("NextButton");
    ASSERT_NE(next, nullptr);
    next->handleClick(true);
    // The click delay of 0.1 s plus a whole transition of 1 s makes 1.1 s, so 1.5 s ends well
    // after the new scene is uncovered.
    t.driver.runFor(1.5);
    EXPECT_EQ(t.runtime.activeSceneName(), s.scene);
    EXPECT_NE(t.runtime.findObject(s.scene), nullptr) << "the screen object is named after its scene";
    EXPECT_FLOAT_EQ(BackgroundMusic::Find()->volume(), s.volume) << s.scene;
  }
  // The home scene has been loaded twice by now, so a player made on each load would give 2 here.
  EXPECT_EQ(t.runtime.findAll<BackgroundMusic>(true).size(), 1u) << "the home scene does not make a second one";
}

TEST_F(FoundationScenes, SettingsButtonOpensTheSettingsPopupWhoseSwitchesWork) {
  button("SettingsButton")->handleClick(true);
  // The popup appears some time after the click. The assertion also keeps back() on the next line
  // from running on an empty stack.
  ASSERT_TRUE(t.driver.runUntil([&] { return !screen()->CurrentPopups().empty(); }, 1));
  auto* settings = dynamic_cast<SettingsPopup*>(screen()->CurrentPopups().back());
  ASSERT_NE(settings, nullptr);
  t.driver.runFor(0.3);
  EXPECT_EQ(settings->imgSFX->sprite, settings->refSpriteSFXOn);

  button("SoundButton")->handleClick(true);
  t.driver.runFor(0.2);
  // One click ends at 0 only when the flag was already stored as on, because the toggle takes an
  // absent flag as off and would store 1.
  EXPECT_EQ(engine::prefs().getInt("sound_enabled"), 0);
  EXPECT_EQ(settings->imgSFX->sprite, settings->refSpriteSFXOff);
  button("MusicButton")->handleClick(true);
  t.driver.runFor(0.2);
  EXPECT_EQ(engine::prefs().getInt("music_enabled"), 0);
  EXPECT_TRUE(BackgroundMusic::Find()->muted());

  // The Ref turns false once the popup is destroyed, so the check below never touches the raw
  // settings pointer, which dangles by then.
  engine::Ref<Popup> ref(settings);
  button("CloseButton")->handleClick(true);
  t.driver.runFor(0.7);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(screen()->CurrentPopups().empty());
}

TEST_F(FoundationScenes, GenericPopupLayoutsWireTheirParts) {
  AlertPopup* alert = nullptr;
  // The pointer is filled in by the set-up callback and stays null if no popup was built, hence
  // the null assertions before the first use.
  screen()->OpenPopup<AlertPopup>("Popups/AlertPopup", [&](AlertPopup& a) {
    alert = &a;
    a.SetText("Lives Full");
  });
  ConfirmationPopup* confirm = nullptr;
  screen()->OpenPopup<ConfirmationPopup>("Popups/ConfirmationPopup", [&](ConfirmationPopup& c) { confirm = &c; });
  t.driver.runFor(0.3);
  ASSERT_NE(alert, nullptr);
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(alert->hasAnimator());
  EXPECT_EQ(alert->textLabel->text, "Lives Full");
  // Without a call to setupTwoButtonAlert the layout stays in its one-button form.
  EXPECT_TRUE(alert->GOOkButton->activeSelf());
  EXPECT_FALSE(alert->GOConfirmButton->activeSelf());
  ASSERT_TRUE(confirm->primaryText);
  ASSERT_TRUE(confirm->secondaryText);
}

TEST_F(FoundationScenes, BackKeyToastIsDrawnOverTheScene) {
  auto& view = t.runtime.service<engine::ui::ToastView>();  // the App makes it in the game
  auto& in = t.runtime.service<engine::Input>();
  in.keyDown(engine::Key::Escape);
  t.driver.step();
  // Clears the key state between the two frames, so the second step does not see Escape going down
  // again and take it for the confirming press.
  in.beginFrame();
  t.driver.step();
  ASSERT_TRUE(view.visible());
  ASSERT_NE(view.overlay(), nullptr);
  auto* text = view.overlay()->getComponentInChildren<engine::ui::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Press again to quit!");
  // Outlasts the notice. With a single press in all that time, no quit may have been requested.
  t.driver.runFor(2.2);
  EXPECT_FALSE(view.visible()) << "hidden once the notice is over";
  EXPECT_FALSE(t.runtime.quitRequested());
}

TEST_F(FoundationScenes, FadeCoversTheWholeScreenHalfwayThrough) {
  button("NextButton")->handleClick(true);
  t.driver.runFor(0.1 + 0.5);  // the click delay, then half the transition
  engine::testing::Screenshot shot = engine::testing::takeScreenshot(t.runtime, "transition_halfway");
  // Besides catching a failed capture, this keeps the pixel count that is divided by below from
  // being zero.
  ASSERT_FALSE(shot.image.empty());
  std::size_t dark = 0;
  for (std::uint32_t p : shot.image.pixels) {
    engine::Color c = engine::Image::unpack(p);
    // The comparison adds 1 or 0. Channels run from 0 to 1, so a sum under 0.15 means an average
    // under 0.05 per channel, which is almost black.
    dark += (c.r + c.g + c.b) < 0.15f;
  }
  EXPECT_GT(static_cast<double>(dark) / static_cast<double>(shot.image.pixels.size()), 0.95);
}

}  // namespace
