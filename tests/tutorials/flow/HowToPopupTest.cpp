/*
 * Opens the help popup and the small help widgets on a lesson canvas, then checks what a player
 * would see after each press, toggle or stretch of time. The first fixture registers the tutorial
 * layouts and records dismissal signals, and the button, section and booster-help tests build on
 * it; the hint tests use the plain lesson fixture. A popup's pointer is captured in the setup
 * callback of OpenPopup, and the clock is then run before the popup is inspected. Animations are
 * judged by stepping the fake clock and sampling transforms, texts or the count of running tweens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/testing/Screenshot.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObject.h"
#include "foundation/ui/LayoutKit.h"
#include "tests/tutorials/LessonFixture.h"
#include "tutorials/flow/HelpWidgets.h"
#include "tutorials/flow/HowToPopup.h"
#include "tutorials/flow/LessonSteps.h"
#include "tutorials/flow/PGBDemonstrations.h"
#include "tutorials/flow/PGBHowToPlay.h"
#include "tutorials/flow/TutorialDecision.h"
#include "tutorials/flow/TutorialLayouts.h"

namespace {

class HowToFixture : public lesson_test::LessonFixture {
 protected:
  // Layouts are registered before a test opens anything, because popups are found by path. The
  // handler captures this, so the connection must not outlive the fixture's own members.
  HowToFixture() {
    tutorial_layouts::registerTutorialLayouts(rt());
    dismissals = rt().signal<TutorialBase::TutorialDismissedEvent>().connect(
        [this](const std::string& n) { dismissed.push_back(n); });
  }
  // Disconnects before the dismissed list is destroyed. The base fixture is torn down later, and a
  // dismissal signalled then would otherwise write to a dead vector.
  ~HowToFixture() override { dismissals.disconnect(); }

  /// A stand-in lesson at `layout` until its table is written.
  void standIn(const std::string& layout) {
    if (rt().service<engine::ui::Resources>().contains("Popups/Tutorials/" + layout)) return;
    // A deque keeps references to earlier elements valid when it grows at the end, so lessons that
    // are already registered do not move.
    lesson_script::Lesson& l = standIns_.emplace_back();
    l.id = l.layout = layout;
    l.board = {.rows = {"RGB"}, .top = 300};
    l.script = lesson_steps::chain({lesson_steps::shot(5, {0, 200}), lesson_steps::reset()});
    lesson_layout::registerLesson(rt(), l);
  }
  // Returns the help popup once half a second of opening has run. The pointer is set only inside
  // the setup callback, so that callback must have been called before the return dereferences it.
  HowToPopup& openHelp() {
    HowToPopup* p = nullptr;
    screen->OpenPopup<HowToPopup>(HowToPopup::kPath, [&](HowToPopup& h) { p = &h; });
    t.driver.runFor(0.5);
    return *p;
  }
  // The last entry of CurrentPopups counts as the top one; null when no popup is open.
  Popup* topPopup() {
    auto all = screen->CurrentPopups();
    return all.empty() ? nullptr : all.back();
  }

  // Lesson names in the order their dismissals were signalled; a name appears twice if it is
  // signalled twice.
  std::vector<std::string> dismissed;
  engine::Connection dismissals;
  std::deque<lesson_script::Lesson> standIns_;
};

// ---- the 24 buttons ---------------------------------------------------------------------------

struct HelpButton {
  // A pointer to the popup's handler, so that a row can name the method and the test can call it
  // on whichever popup it opened.
  void (HowToPopup::*press)();
  const char* layout;  ///< the lesson's layout; empty for a pre-game booster's help
  // Compared only when layout is empty; the lesson rows carry 0 as a filler.
  int pgbType;
};

class HowToButtons : public HowToFixture, public ::testing::WithParamInterface<HelpButton> {};

// Calls the handler directly and then follows one of two paths. A row with a layout must open that
// lesson and come back to the help on Done; a row without one must open the booster help set up
// for its type.
TEST_P(HowToButtons, EachOpensItsPopupSetUpForItOverTheHelp) {
  const HelpButton& b = GetParam();
  // The layout has to exist before the press, since the press is what opens it.
  if (*b.layout) standIn(b.layout);
  HowToPopup& help = openHelp();
  (help.*b.press)();
  t.driver.runFor(0.3);
  Popup* top = topPopup();
  // If the press opened nothing, the help itself would still be on top, so this is checked before
  // the type of the popup.
  ASSERT_NE(top, &help);
  ASSERT_NE(top, nullptr);
  if (*b.layout) {
    auto* lesson = dynamic_cast<TutorialBase*>(top);
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->gameObject().name(), b.layout);
    // The label shows that the lesson was set up for a visit from the help.
    EXPECT_EQ(lesson->textLabel->text, "Done");
    lesson->btnPlayPressed();
    // No frame runs between the press and this check, so the dismissal must be signalled during
    // the press itself. Comparing the whole vector also rules out a second signal.
    EXPECT_EQ(dismissed, std::vector<std::string>{b.layout}) << "the first-launch analytics still hear it";
    // Gives the lesson time to close before the top popup is read again.
    t.driver.runFor(1);
    EXPECT_EQ(topPopup(), &help) << "Done closes only the lesson";
  } else {
    auto* pgb = dynamic_cast<PGBHowToPlay*>(top);
    ASSERT_NE(pgb, nullptr);
    EXPECT_EQ(static_cast<int>(pgb->type), b.pgbType);
    // The description is dereferenced without a check, so a booster row needs a type that has one,
    // as 0, 1 and 2 do.
    EXPECT_EQ(pgb->txtDescription->text, *tutorial_decision::pgbDescription(b.pgbType));
  }
}

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing row, which
// would otherwise be printed as raw bytes. The first lesson row prints as ShootTutorial0 and the
// last booster row as PGBHowToPlay2.
void PrintTo(const HelpButton& b, std::ostream* os) { *os << (*b.layout ? b.layout : "PGBHowToPlay") << b.pgbType; }

using H = HowToPopup;
// 21 rows open lessons and the last three open the booster help. A new help button needs a row
// here to be covered.
INSTANTIATE_TEST_SUITE_P(
    HowToPopup, HowToButtons,
    ::testing::Values(HelpButton{&H::btnShootTutorial, "ShootTutorial", 0},
                      HelpButton{&H::btnChargedShootTutorial, "ChargedShootTutorial", 0},
                      HelpButton{&H::btnChargedFillTutorial, "ChargedFillTutorial", 0},
                      HelpButton{&H::btnSwapBubbleTutorial, "SwapBubbleTutorial", 0},
                      HelpButton{&H::btnBirdTutorial, "BirdTutorial", 0},
                      HelpButton{&H::btnIGBColorBombTutorial, "IGBColorBombTutorial", 0},
                      HelpButton{&H::btnIGBRainbowTutorial, "IGBRainbowTutorial", 0},
                      HelpButton{&H::btnIGBHorizontalTutorial, "IGBHorizontalTutorial", 0},
                      HelpButton{&H::btnIGBTapAndBlastTutorial, "IGBTapAndBlastTutorial", 0},
                      HelpButton{&H::btnIGBBeamBoosterTutorial, "IGBBeamBoosterTutorial", 0},
                      HelpButton{&H::btnIGBHookTutorial, "IGBHookTutorial", 0},
                      HelpButton{&H::btnSBBombTutorial, "SBBombTutorial", 0},
                      HelpButton{&H::btnSBHorizontalTutorial, "SBHorizontalTutorial", 0},
                      HelpButton{&H::btnSBTintBombTutorial, "SBTintBombTutorial", 0},
                      HelpButton{&H::btnSBDirectionalLineBlastTutorial, "SBDirectionalLineBlastTutorial", 0},
                      HelpButton{&H::btnSBColorBombTutorial, "SBColorBombTutorial", 0},
                      HelpButton{&H::btnSBFireCrackerTutorial, "SBFireCrackerTutorial", 0},
                      HelpButton{&H::btnBlockerChameleonTutorial, "BlockerChameleonTutorial", 0},
                      HelpButton{&H::btnBlockerFlyingTutorial, "BlockerFlyingTutorial", 0},
                      HelpButton{&H::btnBlockerIronTutorial, "BlockerIronTutorial", 0},
                      HelpButton{&H::btnBlockerSpiderWebTutorial, "BlockerSpiderWebTutorial", 0},
                      HelpButton{&H::btnPGBExtraBubblesTutorial, "", 0}, HelpButton{&H::btnPGBSuperSwapTutorial, "", 1},
                      HelpButton{&H::btnPGBChargeFillTutorial, "", 2}));

// ---- sections -----------------------------------------------------------------------------------

using HowToSections = HowToFixture;

// With section s open, headers 1 to s sit 390 higher than when section 0 is open, and the others
// stay low. For s = 2, header 1 goes from -120 to 270 and header 2 from -270 to 120, while header
// 3 stays at -420.
TEST_F(HowToSections, EachSectionMovesTheHeadersBelowIt) {
  HowToPopup& help = openHelp();
  ASSERT_EQ(help.btnCollection.size(), 4u);
  auto heights = [&] {
    std::vector<float> out;
    for (auto& h : help.btnCollection) out.push_back(h->transform().localPosition.y);
    return out;
  };
  // Header 0 has the same height in every row of the table, so its value is read from the layout
  // and not written out here.
  const float top = heights()[0];
  EXPECT_EQ(heights(), (std::vector<float>{top, -120, -270, -420})) << "section 0 when it opens";
  const std::vector<std::vector<float>> table{
      {top, -120, -270, -420}, {top, 270, -270, -420}, {top, 270, 120, -420}, {top, 270, 120, -30}};
  // This order moves headers both ways: 2 to 3 lifts the last one, 3 to 1 brings two back down,
  // and 1 to 0 lowers the one that is left. A version that only lifted headers would fail.
  for (int s : {2, 3, 1, 0}) {
    help.transformArrange(s);
    EXPECT_EQ(heights(), table[static_cast<std::size_t>(s)]) << "section " << s;
  }
  // The loop ended on section 0, where a -1 taken as 0 would change nothing. Starting from section
  // 3 makes such a move visible.
  help.transformArrange(3);
  for (int out : {-1, 4}) {
    help.transformArrange(out);
    EXPECT_EQ(heights(), table[3]) << "section " << out << " moves nothing";
  }
}

// Only the toggle of the wanted section is switched on; the old toggle, both content panels and
// the header heights must follow from that. The toggle is the second child of each header.
TEST_F(HowToSections, TheFirstSectionOpensAndATogglePicksAnother) {
  HowToPopup& help = openHelp();
  auto toggleOf = [&](std::size_t i) { return help.btnCollection[i]->child(1)->getComponent<engine::ui::Toggle>(); };
  auto contentOf = [&](std::size_t i) { return help.btnCollection[i]->find("Content"); };
  EXPECT_TRUE(toggleOf(0)->isOn());
  EXPECT_TRUE(contentOf(0)->activeSelf());
  toggleOf(2)->setIsOn(true);
  EXPECT_FALSE(toggleOf(0)->isOn()) << "one section at a time";
  EXPECT_FALSE(contentOf(0)->activeSelf());
  EXPECT_TRUE(contentOf(2)->activeSelf());
  // The same heights as for transformArrange(2), this time reached through the toggle.
  EXPECT_EQ(help.btnCollection[1]->transform().localPosition.y, 270);
  EXPECT_EQ(help.btnCollection[2]->transform().localPosition.y, 120);
  auto shot = engine::testing::takeScreenshot(rt(), "howto_special_bubbles");
  EXPECT_TRUE(engine::testing::looksDrawn(shot.image));
  // Goes back to the first section so that the second picture shows its content.
  toggleOf(0)->setIsOn(true);
  shot = engine::testing::takeScreenshot(rt(), "howto_basics");
  EXPECT_TRUE(engine::testing::looksDrawn(shot.image));
}

// ---- the pre-game booster's help and its demonstrations -------------------------------------------

using PGBHelp = HowToFixture;

// Type 7 is outside the 0 to 2 used by the buttons. The text is written before the setup call, so
// an unchanged text proves that the setup left it alone.
TEST_F(PGBHelp, AnUnknownTypeKeepsTheTextAndShowsExtraBubbles) {
  PGBHowToPlay* help = nullptr;
  screen->OpenPopup<PGBHowToPlay>(PGBHowToPlay::kPath, [&](PGBHowToPlay& p) {
    p.txtDescription->text = "as laid out";
    p.setupForPGBType(7);
    help = &p;
  });
  t.driver.runFor(0.3);
  EXPECT_EQ(help->txtDescription->text, "as laid out");
  EXPECT_NE(help->GOAnimationParent->getComponentInChildren<PGBExtraBubblesTutorial>(), nullptr);
}

// Samples the counter at each frame and records it only when it changes. 720 frames are 12 s, or
// 2.5 loops of 4.8 s, so the list holds two full climbs and the 25 that starts the third.
TEST_F(PGBHelp, TheExtraBubblesCounterRestartsAt25AndNeverPasses30) {
  PGBHowToPlay* help = nullptr;
  screen->OpenPopup<PGBHowToPlay>(PGBHowToPlay::kPath, [&](PGBHowToPlay& p) {
    p.setupForPGBType(0);
    help = &p;
  });
  // Short enough that the counter still shows 25 when the sampling starts.
  t.driver.runFor(0.1);
  auto* demo = help->GOAnimationParent->getComponentInChildren<PGBExtraBubblesTutorial>();
  ASSERT_NE(demo, nullptr);
  std::vector<int> seen;
  for (int f = 0; f < 60 * 12; ++f) {  // two loops and a half (4.8 s each)
    t.driver.step();
    if (seen.empty() || seen.back() != demo->shown()) seen.push_back(demo->shown());
    // Checked at each frame, so an overshoot is reported at the frame where it happens.
    ASSERT_LE(demo->shown(), 30);
    // The number is drawn by two labels, which must change in the same frame or the outline would
    // show another value.
    ASSERT_EQ(demo->textMain->text, demo->textOutline->text);
  }
  EXPECT_EQ(seen, (std::vector<int>{25, 26, 27, 28, 29, 30, 25, 26, 27, 28, 29, 30, 25}));
  auto shot = engine::testing::takeScreenshot(rt(), "pgb_help_extra_bubbles");
  EXPECT_TRUE(engine::testing::looksDrawn(shot.image));
}

// Reads the three scales before and after one turn. Each bubble takes the scale of the place it
// moves into: 1, 0.85, 0.7 becomes 0.7, 1, 0.85.
TEST_F(PGBHelp, SuperSwapTurnsThePivotAThirdAtATimeAndPassesTheScalesOn) {
  PGBHowToPlay* help = nullptr;
  screen->OpenPopup<PGBHowToPlay>(PGBHowToPlay::kPath, [&](PGBHowToPlay& p) {
    p.setupForPGBType(1);
    help = &p;
  });
  t.driver.runFor(0.05);
  auto* demo = help->GOAnimationParent->getComponentInChildren<PGBSuperSwapTutorial>();
  ASSERT_NE(demo, nullptr);
  t.driver.step();
  auto scales = [&] {
    return std::vector<float>{demo->bubble1->transform().localScale.x, demo->bubble2->transform().localScale.x,
                              demo->bubble3->transform().localScale.x};
  };
  // Exact comparison works here because the first turn has not begun.
  EXPECT_EQ(scales(), (std::vector<float>{1, 0.85f, 0.7f}));
  t.driver.runFor(1.45);  // d and the 0.4 s turn
  // A third of a full circle: 360 / 3 = 120.
  EXPECT_NEAR(demo->pivot->transform().localEulerAngles.z, 120, 0.5f);
  const auto after = scales();
  EXPECT_NEAR(after[0], 0.7f, 0.01f);
  EXPECT_NEAR(after[1], 1, 0.01f);
  EXPECT_NEAR(after[2], 0.85f, 0.01f);
  auto shot = engine::testing::takeScreenshot(rt(), "pgb_help_super_swap");
  EXPECT_TRUE(engine::testing::looksDrawn(shot.image));
}

// ---- the small hints ----------------------------------------------------------------------------

using HelpHints = lesson_test::LessonFixture;

TEST_F(HelpHints, AHelpButtonPulsesBetweenItsScaleAndATenthMore) {
  engine::GameObject& g = layout_kit::box(*canvas, "Help", {0, 0}, {150, 150});
  g.transform().localScale = {0.8f, 0.8f, 1};
  g.addComponent<engine::Animator>();
  g.addComponent<HelpButtonAnimation>();
  // Both start outside the expected range, so the first frame replaces them.
  float lo = 10, hi = 0;
  for (int f = 0; f < 60 * 5; ++f) {
    t.driver.step();
    lo = std::min(lo, g.transform().localScale.x);
    hi = std::max(hi, g.transform().localScale.x);
    ASSERT_EQ(g.transform().localScale.x, g.transform().localScale.y);
  }
  EXPECT_NEAR(lo, 0.8f, 1e-3f);
  EXPECT_NEAR(hi, 0.88f, 1e-3f);
  // The pulse must switch off the Animator that was already on the object.
  EXPECT_FALSE(g.getComponent<engine::Animator>()->enabled());
}

TEST_F(HelpHints, ATappingHandStopsWhenHiddenAndRunsOneChainWhenShownAgain) {
  engine::GameObject& g = layout_kit::box(*canvas, "Tap", {0, 0}, {1, 1});
  // Hidden while it is put together, so that the hand and the ring are assigned before the script
  // is first shown.
  g.setActive(false);
  engine::GameObject& hand = layout_kit::box(g, "Hand", {0, 0}, {100, 100});
  engine::ui::Image& ring = layout_kit::image(g, "Ring", "", {0, 0}, {100, 100});
  auto& tap = g.addComponent<HandTapAnimationScript>();
  tap.GOHand2 = engine::Ref<engine::GameObject>(&hand);
  tap.GOTouch2 = engine::Ref<engine::GameObject>(&ring.gameObject());
  auto& tweens = engine::tween::TweenManager::current();
  // Tweens already running on the canvas are counted first, and later checks look only at the
  // difference.
  const std::size_t others = tweens.activeCount();
  g.setActive(true);
  t.driver.step();
  EXPECT_EQ(tweens.activeCount(), others + 1);
  // Stops in the middle of a 1.3 s pass, so that hiding has a running chain to end.
  t.driver.runFor(0.7);
  g.setActive(false);
  t.driver.step();
  EXPECT_FALSE(tap.tapping());
  EXPECT_EQ(tweens.activeCount(), others) << "hidden, it taps no more";
  // Longer than a whole pass, so a chain that survived the hiding would have had time to start
  // over.
  t.driver.runFor(2);
  g.setActive(true);
  t.driver.runFor(0.2);
  EXPECT_EQ(tweens.activeCount(), others + 1) << "one chain";
  const float z = hand.transform().localEulerAngles.z;
  EXPECT_TRUE(z > 180.5f && z < 219.5f) << z << ": a fresh pass turns from 220 to 180 over 0.4 s";
  // Now 1.5 s since it was shown, which is past the end of the first pass. Repeating must not add
  // a second chain.
  t.driver.runFor(1.3);  // a pass lasts 1.3 s
  EXPECT_EQ(tweens.activeCount(), others + 1);
}

// Scrolls the second section to its end, opens the first one, and expects the hidden list to be
// back at its top.
TEST_F(HelpHints, TheHelpListGoesBackToTheTopWhenShownAgain) {
  // This fixture does not register the tutorial layouts itself, so the help popup could not be
  // found without this call.
  tutorial_layouts::registerTutorialLayouts(rt());
  HowToPopup* help = nullptr;
  screen->OpenPopup<HowToPopup>(HowToPopup::kPath, [&](HowToPopup& h) { help = &h; });
  t.driver.runFor(0.5);
  engine::GameObject* content = help->btnCollection[1]->find("Content");
  auto* scroll = content->getComponent<engine::ui::ScrollRect>();
  help->btnCollection[1]->child(1)->getComponent<engine::ui::Toggle>()->setIsOn(true);
  // 0 is the bottom of the list and 1 the top.
  scroll->setVerticalNormalizedPosition(0);
  // Opening section 0 hides section 1. No frame is stepped before the check, so the position must
  // be reset as part of the switch.
  help->btnCollection[0]->child(1)->getComponent<engine::ui::Toggle>()->setIsOn(true);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
}

}  // namespace
