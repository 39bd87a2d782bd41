/*
 * Checks the timing rules of an animated button: a click is reported 0.1 s after the tap, and
 * further taps are ignored for half a second. The fixture counts onClick signals and runs one
 * frame before the test begins, so the cases just tap and let time pass.
 */
#include <gtest/gtest.h>

#include "engine/testing/FrameDriver.h"
#include "foundation/ui/AnimatedButton.h"

namespace {

struct AnimatedButtonClicks : ::testing::Test {
  engine::testing::TestRuntime t;
  AnimatedButton* button = nullptr;
  int clicks = 0;
  AnimatedButtonClicks() {
    button = &t.runtime.createObject("button").addComponent<AnimatedButton>();
    button->onClick.connect([this] { ++clicks; });
    t.driver.step();
  }
};

TEST_F(AnimatedButtonClicks, ClickFiresATenthOfASecondAfterTheTap) {
  button->handleClick(true);
  EXPECT_EQ(clicks, 0);
  // At 60 frames a second the 0.1 s delay ends on the sixth frame, so five frames must not be
  // enough.
  t.driver.stepFrames(5);  // 0.083 s
  EXPECT_EQ(clicks, 0);
  t.driver.stepFrames(1);  // 0.1 s
  EXPECT_EQ(clicks, 1);
}

TEST_F(AnimatedButtonClicks, TapsWithinHalfASecondAreIgnored) {
  button->handleClick(true);
  t.driver.runFor(0.3);
  // Taps come at 0, 0.3 and 0.55 s. The second falls in the block and is dropped without extending
  // it, or the third would be refused too.
  button->handleClick(true);
  t.driver.runFor(0.25);
  EXPECT_EQ(clicks, 1);
  button->handleClick(true);  // 0.55 s after the first
  t.driver.runFor(0.2);
  EXPECT_EQ(clicks, 2);
}

TEST_F(AnimatedButtonClicks, RefusedClicks) {
  struct Case {
    const char* what;
    bool interactable;
    bool primary;
  };
  const Case cases[] = {{"not interactable", false, true}, {"secondary button", true, false}};
  for (const Case& c : cases) {
    button->Interactable = c.interactable;
    button->handleClick(c.primary);
    // Longer than both the click delay and the block, so a click that slipped through would be
    // counted and cannot disturb the next case.
    t.driver.runFor(0.6);
    EXPECT_EQ(clicks, 0) << c.what;
  }
}

TEST_F(AnimatedButtonClicks, ButtonHiddenInsideItsBlockIsUsableWhenShownAgain) {
  button->handleClick(true);
  t.driver.runFor(0.2);  // the click fired
  // Hidden 0.2 s after the tap, while input is still blocked. The block must not be left on
  // because the button was inactive when it should have ended.
  button->gameObject().setActive(false);
  t.driver.runFor(1.0);
  button->gameObject().setActive(true);
  EXPECT_FALSE(button->blockInput());
  button->handleClick(true);
  t.driver.runFor(0.2);
  EXPECT_EQ(clicks, 2);
}

TEST_F(AnimatedButtonClicks, PressOnAHiddenButtonDoesNothing) {
  button->gameObject().setActive(false);
  // Press goes past the pointer handling, so it needs its own check that the button is active.
  button->Press();
  t.driver.runFor(0.2);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
