/*
 * Checks how a screen opens, stacks and closes popups, and how the back key leads to quitting.
 * Opening loads a layout, then puts a dim panel and the popup on a shared layer; the screen keeps
 * a stack of each. Closing takes the popup off its stack at once, while the objects go later: at
 * the end of the frame, after a close animation, or after the panel's fade. The tests therefore
 * check the stacks right away and step the clock before checking that objects are gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/os/Toast.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"
#include "foundation/ui/NotificationScheduler.h"
#include "tests/foundation/ui/PopupFixture.h"

namespace {

using popup_test::PopupFixture;
using popup_test::RecordingPopup;

// PopupFixture is a plain struct joined to the gtest base here, which lets BackKeyPresses create a
// fresh one for each case.
struct PopupOpening : ::testing::Test, PopupFixture {};

TEST_F(PopupOpening, OpenerCallbackRunsBeforeOnOpenAndTheFirstFrame) {
  RecordingPopup* p = open("Popups/TestPopup", true, [&](RecordingPopup& popup) {
    log->push_back("onOpened");
    // Still in time to be called: OnOpen fires during the first step, after this callback has
    // returned.
    popup.OnOpen.connect([this] { log->push_back("OnOpen (added in onOpened)"); });
    // Not yet started: the hub does not reach it.
    OnlineEvents::ESaveDataUpdated.emit(nlohmann::json());
  });
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(*log, (popup_test::Log{"creation", "onOpened"}));
  EXPECT_EQ(p->saveDataHeard, 0);
  t.driver.step();
  EXPECT_EQ(*log, (popup_test::Log{"creation", "onOpened", "OnOpen (added in onOpened)", "popup first frame"}));
  OnlineEvents::ESaveDataUpdated.emit(nlohmann::json());
  EXPECT_EQ(p->saveDataHeard, 1);
}

TEST_F(PopupOpening, LayoutIsReadyOnALaterFrameAndLiesAbovePanel) {
  // Returns before the layout is loaded, so the test waits up to a second for two children, the
  // panel and the popup.
  screen->OpenPopup<RecordingPopup>("Popups/TestPopup");
  EXPECT_EQ(onScreen(), 0u);  // loading: nothing made yet
  ASSERT_TRUE(t.driver.runUntil([&] { return onScreen() == 2; }, 1.0));
  // Later children draw on top, so the panel at index 0 lies behind the popup at index 1.
  EXPECT_EQ(layer()->child(0)->name(), "Panel");
  EXPECT_NE(layer()->child(1)->getComponent<RecordingPopup>(), nullptr);
  EXPECT_EQ(layer()->child(1)->getComponent<Popup>()->ParentScreen.get(), screen);
}

TEST_F(PopupOpening, PanelDimsInAFifthOfASecondOrStaysClear) {
  struct Case {
    bool withPanel;
    float alphaAfter;
  };
  for (Case c : {Case{true, DimPanel::kDimAlpha}, Case{false, 0.f}}) {
    RecordingPopup* p = open("Popups/TestPopup", c.withPanel);
    ASSERT_NE(p, nullptr);
    // A popup opened without dimming still has a panel; it just stays at alpha 0.
    DimPanel* panel = screen->currentPanels().back();
    // Half of the 0.2 s fade, so about half the final alpha is expected. The next 0.15 s brings
    // the total to 0.25 s, past its end.
    t.driver.runFor(0.1);
    EXPECT_NEAR(panel->alpha(), c.alphaAfter / 2, 0.05) << c.withPanel;
    t.driver.runFor(0.15);
    EXPECT_FLOAT_EQ(panel->alpha(), c.alphaAfter) << c.withPanel;
    p->Close();
    t.driver.runFor(0.3);
  }
}

// Both failures name the path in the log and leave neither a popup nor a panel behind.
TEST_F(PopupOpening, UnknownPathOrLayoutWithoutPopupShowsNothing) {
  engine::log::Capture cap;
  screen->OpenPopup<RecordingPopup>("Popups/Missing");
  screen->OpenPopup<RecordingPopup>("Popups/NoPopup");
  t.driver.runFor(0.2);
  EXPECT_TRUE(screen->CurrentPopups().empty());
  EXPECT_TRUE(cap.contains("Popups/Missing"));
  EXPECT_TRUE(cap.contains("Popups/NoPopup"));
  EXPECT_EQ(onScreen(), 0u);
}

struct PopupStacking : ::testing::Test, PopupFixture {};

TEST_F(PopupStacking, ClosingTheTopRemovesOnlyItsPanel) {
  RecordingPopup* lower = open();
  RecordingPopup* upper = open();
  t.driver.runFor(0.25);
  ASSERT_EQ(screen->CurrentPopups().size(), 2u);
  auto panels = screen->currentPanels();
  ASSERT_EQ(panels.size(), 2u);
  // Held as Refs because the panels are destroyed during the test: a Ref then reads empty, where a
  // raw pointer would dangle.
  engine::Ref<DimPanel> lowerPanel(panels[0]), upperPanel(panels[1]);

  upper->Close();
  // The popup leaves the stack inside Close(), before any frame runs, while its panel is still
  // fading.
  EXPECT_EQ(screen->CurrentPopups(), std::vector<Popup*>{lower});
  t.driver.runFor(0.1);
  ASSERT_TRUE(upperPanel);
  EXPECT_LT(upperPanel->alpha(), DimPanel::kDimAlpha);
  t.driver.runFor(0.15);
  EXPECT_FALSE(upperPanel);  // faded out and destroyed
  ASSERT_TRUE(lowerPanel);
  EXPECT_FLOAT_EQ(lowerPanel->alpha(), DimPanel::kDimAlpha);
  EXPECT_EQ(screen->currentPanels(), std::vector<DimPanel*>{lowerPanel.get()});
}

TEST_F(PopupStacking, ClosingALowerPopupRemovesItsOwnPanelWhereverItSits) {
  RecordingPopup* lower = open();
  RecordingPopup* upper = open();
  auto panels = screen->currentPanels();
  engine::Ref<DimPanel> lowerPanel(panels[0]), upperPanel(panels[1]);
  engine::Ref<Popup> lowerRef(lower);

  // The panel must be found by its popup. Taking the top panel instead would remove upperPanel and
  // leave the open popup without one.
  lower->Close();
  t.driver.runFor(0.3);
  EXPECT_FALSE(lowerRef);
  EXPECT_FALSE(lowerPanel);
  ASSERT_TRUE(upperPanel);
  EXPECT_EQ(screen->CurrentPopups(), std::vector<Popup*>{upper});
  EXPECT_EQ(screen->currentPanels(), std::vector<DimPanel*>{upperPanel.get()});

  // Upper is now the only popup left, so it is the current one.
  screen->CloseCurrentPopup();
  t.driver.runFor(0.3);
  EXPECT_TRUE(screen->CurrentPopups().empty());
  EXPECT_EQ(onScreen(), 0u);
}

TEST_F(PopupStacking, PopupDestroyedWithoutCloseLeavesNoPanel) {
  RecordingPopup* p = open();
  // This bypasses Close(), so the screen has to drop the popup and its panel without being told
  // through the usual path.
  t.runtime.destroy(p->gameObject());
  t.driver.runFor(0.3);  // nothing else touches the stacks
  EXPECT_TRUE(screen->CurrentPopups().empty());
  EXPECT_TRUE(screen->currentPanels().empty());
  EXPECT_EQ(onScreen(), 0u);
}

TEST_F(PopupStacking, PopupClosedByItsOpenerCallbackLeavesNoPanel) {
  // Close() runs inside the opening itself, before the popup's first frame, so the opening must
  // not leave the panel behind for a popup that is already closed.
  screen->OpenPopup<RecordingPopup>("Popups/TestPopup", [](RecordingPopup& p) { p.Close(); });
  t.driver.runFor(0.5);
  EXPECT_TRUE(screen->CurrentPopups().empty());
  EXPECT_TRUE(screen->currentPanels().empty());
  EXPECT_EQ(onScreen(), 0u);  // no blocking panel left on screen
}

TEST_F(PopupStacking, CloseCurrentOnAnEmptyStackDoesNothing) {
  screen->CloseCurrentPopup();
  t.driver.step();
  EXPECT_TRUE(screen->CurrentPopups().empty());
}

// The popups and their panels draw on a layer above every canvas of the scene
// (one made after the screen's too): an open popup's panel takes every touch
// beneath it; once the popup closes, nothing of it takes one.
TEST_F(PopupStacking, APanelCoversEveryCanvasBeneathItUntilItsPopupCloses) {
  auto& later = t.runtime.createObject("LauncherCanvas");
  later.addComponent<engine::ui::Canvas>();
  engine::GameObject& control = engine::ui::createUiObject("Control", later);
  engine::ui::rectOf(control).stretchToParent();
  // The image gives the raycast something to hit, and the stretched rect makes it cover the
  // centre.
  control.addComponent<engine::ui::Image>();
  auto& events = t.runtime.service<engine::ui::EventSystem>();
  const engine::Vec2 centre{540, 960};
  // Shows that the control can be reached first, so a different hit later is due to the popup
  // layer.
  ASSERT_EQ(events.raycast(centre), &control);

  // The animated popup outlives its Close() by half a second, so it and its panel still exist when
  // touches are checked again.
  RecordingPopup* p = open("Popups/AnimatedPopup");
  ASSERT_NE(p, nullptr);
  t.driver.runFor(0.25);
  engine::GameObject* hit = events.raycast(centre);
  ASSERT_NE(hit, nullptr);
  // Either the panel or the popup may be the one hit, so the test asks just for something under
  // the layer.
  EXPECT_TRUE(hit->isChildOf(layer())) << hit->name();

  p->Close();
  t.driver.step();
  EXPECT_EQ(events.raycast(centre), &control) << "the closing popup and its fading panel let touches through";
}

struct PopupClosing : ::testing::Test, PopupFixture {};

TEST_F(PopupClosing, WithoutAnimatorGoneAtTheEndOfTheFrameAndClosedOnce) {
  RecordingPopup* p = open();
  int closes = 0;
  p->OnClose.connect([&] { ++closes; });
  engine::Ref<Popup> ref(p);
  p->Close();
  // A second Close() in the same frame must not raise OnClose again, though the object still
  // exists.
  p->Close();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(ref);  // still there until the frame ends
  t.driver.step();
  EXPECT_FALSE(ref);
}

TEST_F(PopupClosing, WithAnimatorPlaysCloseAndStaysHalfASecondOffTheStacks) {
  RecordingPopup* p = open("Popups/AnimatedPopup");
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->hasAnimator());
  engine::Ref<Popup> ref(p);
  t.driver.step();
  p->Close();
  EXPECT_EQ(p->animator->currentState(), "Close");
  EXPECT_TRUE(screen->CurrentPopups().empty());
  // 0.45 s is just short of the half second the popup stays for its animation; another 0.1 s makes
  // 0.55 s, just past it.
  t.driver.runFor(0.45);
  EXPECT_TRUE(ref);
  t.driver.runFor(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(PopupClosing, PopupNotOpenedByAScreenStillClosesAndGoes) {
  // Created directly rather than through OpenPopup, so Close() must work without a screen's stack
  // to leave.
  auto& p = t.runtime.createObject("loose").addComponent<RecordingPopup>();
  engine::Ref<Popup> ref(&p);
  int closes = 0;
  p.OnClose.connect([&] { ++closes; });
  p.Close();
  t.driver.step();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(ref);
}

TEST_F(PopupClosing, HeldTouchClosesAnOutsideTouchPopupOnce) {
  RecordingPopup* p = open("Popups/TouchPopup");
  ASSERT_NE(p, nullptr);
  int closes = 0;
  p->OnClose.connect([&] { ++closes; });
  // The pointer is never released, so the touch is held over about 12 frames and could close the
  // popup again in each of them.
  input().pointerDown({500, 900});
  t.driver.runFor(0.2);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(screen->CurrentPopups().empty());
}

// Registers a scheduler that counts its calls, so a test can see whether quitting schedules
// notifications or withdraw it to quit without one.
struct BackKey : ::testing::Test, PopupFixture {
  struct Scheduler : INotificationScheduler {
    int calls = 0;
    void ScheduleNotifications() override { ++calls; }
  } scheduler;
  BackKey() { t.runtime.provide<INotificationScheduler>(scheduler); }
  engine::os::Toast& toast() { return t.runtime.service<engine::os::Toast>(); }
};

TEST(BackKeyPresses, SecondPressWithinTwoSecondsQuits) {
  struct Case {
    engine::Key key;
    double gap;
    bool quits;
  };
  const Case cases[] = {
      {engine::Key::Back, 0.5, true},
      {engine::Key::Escape, 1.9, true},
      {engine::Key::Back, 2.1, false},
  };
  for (const Case& c : cases) {
    // A new runtime for each case, since a quit request or a toast from one case would change the
    // next.
    PopupFixture f;
    BackKey::Scheduler s;
    f.t.runtime.provide<INotificationScheduler>(s);
    f.pressKey(c.key);
    ASSERT_TRUE(f.t.runtime.service<engine::os::Toast>().current().has_value());
    EXPECT_EQ(f.t.runtime.service<engine::os::Toast>().current()->text, "Press again to quit!");
    EXPECT_TRUE(f.screen->quitToasted());
    // The gaps lie on both sides of the two-second limit: 1.9 s still quits, 2.1 s does not.
    f.t.driver.runFor(c.gap);
    f.pressKey(c.key);
    EXPECT_EQ(f.t.runtime.quitRequested(), c.quits) << c.gap;
    // Notifications are scheduled as part of quitting, so a late press must not schedule them.
    EXPECT_EQ(s.calls, c.quits ? 1 : 0) << c.gap;
    // After 2.1 s the second press counts as a first one and opens a new two-second window.
    if (!c.quits) {
      EXPECT_TRUE(f.screen->quitToasted()) << "a late press toasts again";
    }
  }
}

TEST_F(BackKey, NeverClosesAPopup) {
  open();
  pressKey(engine::Key::Back);
  EXPECT_EQ(screen->CurrentPopups().size(), 1u);
}

TEST_F(BackKey, QuitWithoutNotificationServiceStillEndsTheLoop) {
  t.runtime.withdraw<INotificationScheduler>(scheduler);
  engine::log::Capture lines;
  // Called directly to skip the two presses. The missing service costs a log line but must not
  // stop the quit request.
  screen->QuitGame();
  EXPECT_TRUE(t.runtime.quitRequested());
  EXPECT_TRUE(lines.contains("Quit: no notification service; nothing scheduled"));
}

}  // namespace
