/*
 * Checks the looping scripts of six lessons against tables of moments. Each table names a layout,
 * the length of one pass and a list of times with a check for each. The shared test opens the
 * layout, lets one full pass go by and steps to each time of the second pass in turn, so a table
 * also shows whether the reset at the end of a pass restored what the next one needs. Small
 * helpers read alpha, position, colour and meter fill from the lesson's objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "tests/tutorials/LessonFixture.h"

namespace {

namespace ls = lesson_script;
using C = ColorBubbleType;

// Takes the CanvasGroup's alpha where there is one, else the Graphic's own; g must have at least
// one of the two.
float alpha(engine::GameObject* g) {
  if (auto* group = g->getComponent<engine::ui::CanvasGroup>()) return group->alpha;
  return g->getComponent<engine::ui::Graphic>()->alpha();
}
engine::Vec2 at(engine::GameObject* g) { return g->transform().localPosition.xy(); }
C colourOf(engine::GameObject* g) { return g->getComponent<TutorialBubble>()->color; }
/// Every cell of `colour` is gone (popped) or, with `gone` false, shown.
::testing::AssertionResult cellsOf(TutorialBase& l, C colour, bool gone) {
  for (const ls::Cell& c : l.allCells()) {
    engine::GameObject* cell = l.cellAt(c);
    // Cells of other colours are skipped, so a colour that the board lacks passes without a check.
    if (colourOf(cell) != colour) continue;
    const float a = alpha(cell);
    // Gone allows alpha up to 0.01 and shown needs at least 0.99; a cell halfway through a fade,
    // at 0.5, fails either way.
    if (gone ? a > 0.01f : a < 0.99f)
      return ::testing::AssertionFailure() << "cell (" << c.row << ", " << c.column << ") alpha " << a;
  }
  return ::testing::AssertionSuccess();
}
::testing::AssertionResult cells(TutorialBase& l, const std::vector<ls::Cell>& list, bool gone) {
  for (const ls::Cell& c : list) {
    const float a = alpha(l.cellAt(c));
    if (gone ? a > 0.01f : a < 0.99f)
      return ::testing::AssertionFailure() << "cell (" << c.row << ", " << c.column << ") alpha " << a;
  }
  return ::testing::AssertionSuccess();
}
float fillOf(TutorialBase& l) { return l.objects.at("imgChargeFill")->getComponent<engine::ui::Image>()->fillAmount; }
bool spinning(TutorialBase& l) { return l.GOShotBubble->getComponent<TutorialBubble>()->spinning(); }

// Times within a table rise, because the lesson is stepped forward from one moment to the next.
struct Moment {
  float at;  ///< seconds into the second pass
  std::string what;
  std::function<void(TutorialBase&)> check;
};
struct LessonMoments {
  const char* layout;
  // 0 leaves the length unchecked, as in the tables for the charged shot, the charged fill and the
  // swap.
  float pass;  ///< seconds of one pass at d = 1
  std::vector<Moment> moments;
};

// gtest finds this by argument-dependent lookup and prints the layout name in messages; without it
// the struct would appear as raw bytes.
void PrintTo(const LessonMoments& m, std::ostream* os) { *os << m.layout; }

class BasicLessons : public lesson_test::LessonFixture, public ::testing::WithParamInterface<LessonMoments> {};

TEST_P(BasicLessons, EachMomentShowsWhatItsTableSays) {
  const LessonMoments& c = GetParam();
  TutorialBase& l = open(c.layout);
  if (c.pass > 0) {
    EXPECT_NEAR(l.seq.duration(false), c.pass, 1e-3f);
  }
  // Running exactly one pass makes m.at count from the start of the second. The measured duration
  // is used and not c.pass, which may be 0.
  t.driver.runFor(l.seq.duration(false));
  for (const Moment& m : c.moments) {
    stepTo(l, m.at);
    SCOPED_TRACE(m.what);
    m.check(l);
  }
}

// The shot starts a pass Blue at (0, -207), pops the blue cells, is back there as Red by 3.9 s and
// has popped the red cells by 6.85 s. The last check, at 7.11 s, sits 0.01 s before the 7.12 s
// end.
const LessonMoments kShoot{"ShootTutorial",
                           7.12f,
                           {{0.01f, "the first shot waits in Blue, the hand at rest",
                             [](TutorialBase& l) {
                               EXPECT_EQ(colourOf(l.GOShotBubble.get()), C::Blue);
                               EXPECT_EQ(at(l.GOShotBubble.get()), (engine::Vec2{0, -207}));
                               EXPECT_NEAR(l.GOHand->transform().localEulerAngles.z, 20, 1e-3f);
                               EXPECT_TRUE(cellsOf(l, C::Blue, false));
                             }},
                            {3.0f, "it flies towards the blue cells, the line gone",
                             [](TutorialBase& l) {
                               EXPECT_GT(at(l.GOShotBubble.get()).x, 50);
                               EXPECT_NEAR(alpha(l.GOPredictionLine.get()), 0, 1e-3f);
                             }},
                            {3.9f, "every blue cell popped, the red ones stand; the shot is Red at home",
                             [](TutorialBase& l) {
                               EXPECT_TRUE(cellsOf(l, C::Blue, true));
                               EXPECT_TRUE(cellsOf(l, C::Red, false));
                               EXPECT_EQ(colourOf(l.GOShotBubble.get()), C::Red);
                               EXPECT_EQ(at(l.GOShotBubble.get()), (engine::Vec2{0, -207}));
                             }},
                            {6.85f, "the second shot popped every red cell",
                             [](TutorialBase& l) {
                               EXPECT_TRUE(cellsOf(l, C::Red, true));
                               EXPECT_TRUE(cellsOf(l, C::Green, false));
                             }},
                            {7.11f, "the reset brought the board back and the shot is Blue again", [](TutorialBase& l) {
                               EXPECT_EQ(colourOf(l.GOShotBubble.get()), C::Blue);
                               // One cell stands for each colour: {0, 3} for Blue and {0, 1} for
                               // Red. The limit is 0.85 and not 0.99, which leaves room for a
                               // fade-in that has not quite finished 0.01 s before the end.
                               for (C k : {C::Blue, C::Red})
                                 EXPECT_GT(alpha(l.cellAt({0, k == C::Blue ? 3 : 1})), 0.85f);
                             }}}};

// The meter links the steps: the first popped group brings it to 0.5, the second fills it, and by
// 7.0 s it reads 0 again because the charge has gone into the shot.
const LessonMoments kChargedShot{
    "ChargedShootTutorial",
    0,
    {{3.4f, "the green group popped; the meter half full",
      [](TutorialBase& l) {
        EXPECT_TRUE(cells(l, {{3, 0}, {4, 0}, {4, 1}}, true));
        EXPECT_NEAR(fillOf(l), 0.5f, 1e-3f);
        EXPECT_EQ(colourOf(l.GOShotBubble.get()), C::Blue);
      }},
     {7.0f, "the full meter sent out the charged shot, spinning",
      [](TutorialBase& l) {
        EXPECT_TRUE(cells(l, {{3, 1}, {4, 2}, {4, 3}}, true));
        EXPECT_NEAR(fillOf(l), 0, 1e-3f);
        EXPECT_TRUE(spinning(l));
      }},
     {9.85f, "it still spins in its own flight",
      [](TutorialBase& l) {
        EXPECT_TRUE(spinning(l));
        EXPECT_GT(at(l.GOShotBubble.get()).y, 0);
      }},
     {11.25f, "the blast popped the top",
      [](TutorialBase& l) {
        EXPECT_TRUE(cells(l, {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 3}, {2, 0}, {2, 3}}, true));
        // These two cells of the top row lie outside the blast and must stand, so a blast that
        // cleared the whole row would fail.
        EXPECT_TRUE(cells(l, {{0, 0}, {0, 5}}, false));
        EXPECT_FALSE(l.GOBlastAOE->activeSelf());
      }},
     {11.4f, "the reset stopped the spin and made it Green", [](TutorialBase& l) {
        EXPECT_FALSE(spinning(l));
        EXPECT_EQ(colourOf(l.GOShotBubble.get()), C::Green);
      }}}};

const LessonMoments kChargedFill{"ChargedFillTutorial",
                                 0,
                                 {{0.01f, "the meter is empty at the start of a pass",
                                   [](TutorialBase& l) {
                                     EXPECT_NEAR(fillOf(l), 0, 1e-3f);
                                     EXPECT_EQ(colourOf(l.GOShotBubble.get()), C::Yellow);
                                   }},
                                  {5.3f, "the first tap fed the meter halfway",
                                   [](TutorialBase& l) {
                                     EXPECT_NEAR(fillOf(l), 0.5f, 1e-3f);
                                     EXPECT_EQ(at(l.GOShotBubble.get()), (engine::Vec2{0, -200}));
                                   }},
                                  {8.8f, "the second filled it: the charged shot spins back to the shooter",
                                   [](TutorialBase& l) {
                                     EXPECT_TRUE(spinning(l));
                                     // Fill 0 here means spent, not untouched: the second tap
                                     // filled the meter and the charge passed to the shot, which
                                     // is why the spin is checked with it.
                                     EXPECT_NEAR(fillOf(l), 0, 1e-3f);
                                   }},
                                  {11.4f, "the reset made it Yellow again", [](TutorialBase& l) {
                                     EXPECT_FALSE(spinning(l));
                                     EXPECT_EQ(colourOf(l.GOShotBubble.get()), C::Yellow);
                                   }}}};

const LessonMoments kSwap{
    "SwapBubbleTutorial",
    0,
    {{0.01f, "the shot bubble is away; both queue bubbles show",
      [](TutorialBase& l) {
        EXPECT_FALSE(l.GOShotBubble->activeSelf());
        EXPECT_NEAR(alpha(l.objects.at("GOPivotPrimary").get()), 1, 1e-3f);
        // The primary starts at y = -50; the swap takes it to y = 100, and swapping back returns
        // it while the secondary goes to 100.
        EXPECT_EQ(at(l.objects.at("GOPivotPrimary").get()), (engine::Vec2{86, -50}));
      }},
     {3.5f, "after the swap the shot flies and the primary is invisible",
      [](TutorialBase& l) {
        EXPECT_TRUE(l.GOShotBubble->activeSelf());
        EXPECT_NEAR(alpha(l.objects.at("GOPivotPrimary").get()), 0, 1e-3f);
        EXPECT_NEAR(at(l.objects.at("GOPivotPrimary").get()).y, 100, 0.5f);
      }},
     {5.4f, "its row popped",
      [](TutorialBase& l) {
        EXPECT_TRUE(cells(l, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}, true));
      }},
     {6.05f, "swapped back, the primary still invisible until the pass ends", [](TutorialBase& l) {
        // Place and alpha come back separately: the primary is at (86, -50) again while its alpha
        // is still 0, and the check at 0.01 s finds it at 1 once a new pass has begun.
        EXPECT_NEAR(alpha(l.objects.at("GOPivotPrimary").get()), 0, 1e-3f);
        EXPECT_EQ(at(l.objects.at("GOPivotPrimary").get()), (engine::Vec2{86, -50}));
        EXPECT_NEAR(at(l.objects.at("GOPivotSecondary").get()).y, 100, 0.5f);
      }}}};

const LessonMoments kTimer{
    "TimerTutorial",
    7.2f,
    {{3.6f, "the first shot popped row 3 while the board descends",
      [](TutorialBase& l) {
        EXPECT_TRUE(cells(l, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}, true));
        // The descent is linear, 330 units over 6 s, beginning 1 s into the pass: at 3.6 s it has
        // run for 2.6 s, so y = -330 x 2.6 / 6 = -143. At 6.95 s it stands near -327 and has 0.05
        // s to go, which leaves 0.2 s of the 7.2 s pass for the reset.
        EXPECT_NEAR(l.GOGrid->transform().localPosition.y, -330 * 2.6f / 6, 0.5f);
      }},
     {5.6f, "the second popped row 2",
      [](TutorialBase& l) {
        EXPECT_TRUE(cells(l, {{2, 0}, {2, 4}}, true));
      }},
     {6.95f, "1.99 s after the second flight the board is still descending",
      [](TutorialBase& l) { EXPECT_NEAR(l.GOGrid->transform().localPosition.y, -330 * 5.95f / 6, 0.5f); }},
     {7.15f, "then it is back up with every cell in its place, the shot Red", [](TutorialBase& l) {
        EXPECT_EQ(l.GOGrid->transform().localPosition.y, 0);
        // Cell positions are local to the grid, so this catches a cell left displaced even when
        // the grid itself is back at 0.
        EXPECT_EQ(at(l.cellAt({4, 2})), (engine::Vec2{256, 0}));
        EXPECT_EQ(colourOf(l.GOShotBubble.get()), C::Red);
      }}}};

const LessonMoments kBird{
    "BirdTutorial",
    4.51f,
    {{0.01f, "the bird waits at the start of its path",
      [](TutorialBase& l) {
        EXPECT_EQ(at(l.objects.at("GOAnimator").get()), (engine::Vec2{-76, 106}));
      }},
     {2.85f, "the shot opened the way; the bird flies up it",
      [](TutorialBase& l) {
        EXPECT_TRUE(cells(l, {{0, 2}, {1, 2}, {2, 3}, {3, 2}}, true));
        auto* skel = l.objects.at("GOAnimator")->getComponent<engine::SkeletonAnimation>();
        // Track 0 tells flight from rest: animFlying while the bird is on its way from (-76, 106),
        // animIdle once it has reached (0, 370).
        EXPECT_EQ(skel->current(0), "animFlying");
      }},
     {3.4f, "it rests at the top", [](TutorialBase& l) {
        EXPECT_EQ(at(l.objects.at("GOAnimator").get()), (engine::Vec2{0, 370}));
        EXPECT_EQ(l.objects.at("GOAnimator")->getComponent<engine::SkeletonAnimation>()->current(0), "animIdle");
      }}}};

// The layout name doubles as the test's suffix, so it must stay unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Lessons, BasicLessons,
                         ::testing::Values(kShoot, kChargedShot, kChargedFill, kSwap, kTimer, kBird),
                         [](const auto& p) { return std::string(p.param.layout); });

}  // namespace
