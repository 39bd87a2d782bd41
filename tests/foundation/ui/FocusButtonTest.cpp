/*
 * Tests a tutorial overlay that points at one button and passes a tap on to it. Focus shows the
 * overlay, places the hand and starts a looping tap animation; pressing the overlay's own button
 * then clicks the target, re-enables top input through the gate, stops the loop and hides the
 * overlay. The fixture builds the small tree of objects this needs and counts target clicks and
 * gate calls.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "foundation/ui/FocusButton.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::ui::testing::UiFixture;

// Stands in for the level screen and counts how often top input is switched back on. The focus
// button is not handed a pointer to it here.
struct Gate : engine::Component, ITopInputGate {
  int enabled = 0;
  void EnableTopInput() override { ++enabled; }
};

struct FocusButtonTap : ::testing::Test, UiFixture {
  FocusButton* focus = nullptr;
  engine::GameObject* overlay = nullptr;
  engine::ui::Button* target = nullptr;
  Gate* gate = nullptr;
  int targetClicks = 0;

  FocusButtonTap() {
    gate = &rt.createObject("LevelScreen").addComponent<Gate>();
    target = &image("Target", {200, 300}, {100, 100}).gameObject().addComponent<engine::ui::Button>();
    target->onClick.connect([this] { ++targetClicks; });
    engine::GameObject& holder = box("Focus", {0, 0}, {1080, 1920});
    focus = &holder.addComponent<FocusButton>();
    // A child of the holder and not the holder itself, so hiding the overlay leaves the object
    // with the FocusButton active for the next Focus.
    overlay = &box("FocusUI", holder, {0, 0}, {1080, 1920});
    focus->focusUI = engine::Ref<engine::GameObject>(overlay);
    focus->mask = engine::Ref<engine::GameObject>(&box("Mask", *overlay, {0, 0}, {120, 120}));
    auto& my = image("MyButton", *overlay, {0, 0}, {120, 120}).gameObject().addComponent<engine::ui::Button>();
    focus->myButton = engine::Ref<engine::ui::Button>(&my);
    auto& hands = box("TapAnim", *overlay, {0, 0}, {10, 10});
    focus->GOTapAnim = engine::Ref<engine::GameObject>(&hands);
    focus->GOHand2 = engine::Ref<engine::GameObject>(&box("Hand", hands, {0, 0}, {10, 10}));
    focus->GOTouch2 = engine::Ref<engine::GameObject>(&image("Ring", hands, {0, 0}, {10, 10}).gameObject());
    // Starts hidden, so a test that finds it active knows that Focus showed it.
    overlay->setActive(false);
    idle();
  }
};

TEST_F(FocusButtonTap, TapPerformsTheActionOnceHidesTheOverlayAndFreesTheMap) {
  focus->Focus(*target, /*HandAtTop=*/true);
  EXPECT_TRUE(overlay->activeSelf());
  // With the hand at the top it sits at (-7, 52) and is turned by -180 degrees; otherwise it sits
  // at (52, -18), as the next test shows.
  EXPECT_EQ(focus->GOTapAnim->transform().localPosition, (engine::Vec3{-7, 52, 0}));
  EXPECT_FLOAT_EQ(focus->GOTapAnim->transform().localEulerAngles.z, -180);
  idle(30);
  focus->myButton->press();
  EXPECT_EQ(targetClicks, 1);
  EXPECT_EQ(gate->enabled, 1);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(focus->tapLoopRunning());
  // The overlay is already hidden, so this late press must not click the target a second time.
  focus->myButton->press();
  EXPECT_EQ(targetClicks, 1);
}

TEST_F(FocusButtonTap, SecondShowReplacesTheTapLoop) {
  focus->Focus(*target, false);
  idle(10);
  // Called again in mid-swing, ten frames into the first loop. The old loop has to be stopped, or
  // two would turn the same hand.
  focus->Focus(*target, false);
  EXPECT_EQ(focus->GOTapAnim->transform().localPosition, (engine::Vec3{52, -18, 0}));
  // One loop: the hand starts a fresh cycle at -20 and swings steadily towards 20.
  float last = focus->GOHand2->transform().localEulerAngles.z;
  EXPECT_FLOAT_EQ(last, -20);
  for (int i = 0; i < 20; ++i) {
    idle();
    float z = focus->GOHand2->transform().localEulerAngles.z;
    // A leftover loop would write its own angle in between and make the value jump back, so a
    // steady rise shows that one loop is at work.
    EXPECT_GT(z, last) << i;
    last = z;
  }
  // Counts the routines of the whole runtime: the replaced loop must be gone, not merely without
  // effect.
  EXPECT_EQ(rt.routines().count(), 1u);
  focus->myButton->press();
  EXPECT_EQ(targetClicks, 1);
}

}  // namespace
