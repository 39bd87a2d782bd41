/*
 * Plays small scripted lessons and checks how long their steps last and what the picture shows at
 * chosen moments. The fixture turns a script into a lesson, keeps it alive and opens it as a
 * popup; the tests then read the length of its sequence or step the clock and look at the hand,
 * line, shot bubble and cells. Much of it rests on the difference between steps in the chain,
 * which take time and are rewound at each pass, and end actions, which take none and whose results
 * stay.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "tests/tutorials/LessonFixture.h"
#include "tutorials/flow/LessonPlayer.h"
#include "tutorials/flow/LessonSteps.h"

namespace {

using namespace lesson_steps;
namespace ls = lesson_script;
using ls::secs;
using ls::units;
using C = ColorBubbleType;

class PlayerFixture : public lesson_test::LessonFixture {
 protected:
  /// A small lesson on a two-row board; kept for the test's life.
  TutorialBase& play(Node script, float d = 1) {
    // Held in a deque, so a second call in the same test does not move the lesson opened by the
    // first.
    ls::Lesson& l = lessons_.emplace_back();
    // The size is read after the insertion, so names run Mini1, Mini2 and so on. Two lessons in
    // one test therefore never share a layout.
    l.id = l.layout = "Mini" + std::to_string(lessons_.size());
    // Cells are named by row and column: (0, 0) and (0, 2) are red, while (0, 1), (1, 0) and (1,
    // 1) are blue. The marker test counts on those three blue cells.
    l.board = {.rows = {"RBR", "BB"}, .top = 300};
    // The length of one unit: units(n) lasts n * d seconds, while secs(n) ignores d.
    l.duration = d;
    // Blue is the colour that tests compare with to see whether a colour step has run yet.
    l.shotColour = C::Blue;
    l.script = std::move(script);
    l.reset.positions = true;
    // The pool of two markers is smaller than the number of blue cells on purpose: the marker test
    // needs it to run out.
    l.props = [](lesson_layout::LessonBuilder& b) {
      b.markers(2);
      b.secondHand({0, -300});
    };
    return open(l);
  }
  // Reads the group's alpha when there is a CanvasGroup, and the graphic's own otherwise. The
  // object must have one of the two, as the graphic is not checked for null.
  static float alpha(engine::GameObject* g) {
    if (auto* group = g->getComponent<engine::ui::CanvasGroup>()) return group->alpha;
    return g->getComponent<engine::ui::Graphic>()->alpha();
  }
  // Compared as a signed angle: a pressed hand reads -20, not 340.
  static float angle(engine::GameObject* g) { return g->transform().localEulerAngles.z; }
  static engine::Vec2 at(engine::GameObject* g) { return g->transform().localPosition.xy(); }
  static ColorBubbleType colourNow(TutorialBase& l, const ls::Target& t) { return l.bubbleOf(t)->color; }

  std::deque<ls::Lesson> lessons_;
};

using ScriptPlayer = PlayerFixture;

// ---- the vocabulary's lengths -----------------------------------------------------------

struct StepLength {
  const char* name;
  // A function and not a ready node, because each case is built twice, once for each value of d,
  // and play consumes the node it gets.
  std::function<Node()> step;
  // Expected seconds for one pass at d = 1 and at d = 2. Their difference is the number of units
  // in the step, and what remains is its fixed time.
  float atD1, atD2;
};

class StepLengths : public PlayerFixture, public ::testing::WithParamInterface<StepLength> {};

// duration(false) is the length of a single pass, without repeats.
TEST_P(StepLengths, SecondsStayFixedAndUnitsStretchWithD) {
  const StepLength& c = GetParam();
  EXPECT_NEAR(play(c.step(), 1).seq.duration(false), c.atD1, 1e-4f) << "d = 1";
  EXPECT_NEAR(play(c.step(), 2).seq.duration(false), c.atD2, 1e-4f) << "d = 2";
}

// A shot is 0.51 s fixed plus two units: 0.51 + 2 = 2.51 and 0.51 + 4 = 4.51. A press is 0.1 s
// plus half a unit, and a slower ring does not lengthen it. The reset has no unit part, so both of
// its values are 0.8. The last argument names each case after its row, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    ScriptPlayer, StepLengths,
    ::testing::Values(
        StepLength{"Shot",
                   [] {
                     return shot(10, {0, 100});
                   },
                   2.51f, 4.51f},
        StepLength{"Press", [] { return press(); }, 0.6f, 1.1f},
        StepLength{"PressWithASlowRing", [] { return press({.ring = secs(0.4f)}); }, 0.6f, 1.1f},
        StepLength{"Fly",
                   [] {
                     return fly({0, 100});
                   },
                   0.71f, 1.21f},
        StepLength{"Tap2", [] { return tap2(); }, 1.8f, 2.3f}, StepLength{"Reset", [] { return reset(); }, 0.8f, 0.8f},
        StepLength{"TurnAfterAWait", [] { return turn(5, units(1), secs(0.5f)); }, 1.5f, 2.5f},
        StepLength{"ChainPop",
                   [] {
                     return pop({{0, 0}, {1, 1}});
                   },
                   0.5f, 1.f},
        StepLength{
            "EndActionsTakeNoTime",
            [] {
              // Three end actions followed by a wait of 0.5 s: the whole chain must last just as
              // long as the wait.
              return chain({now({popCells(cells({{0, 0}})), resetBoard(), mark(coloured(C::Blue))}), wait(secs(0.5f))});
            },
            0.5f, 0.5f}),
    [](const auto& p) { return std::string(p.param.name); });

// Timeline at d = 1: fade in to 0.2, turn to 1.2, press to 1.7, release to 1.8, flight to 2.3,
// rest to 2.5, home at 2.51. Changing the length of any part moves all the checks after it.
TEST_F(ScriptPlayer, AShotLinesUpTheAimPressesAndFliesHome) {
  // The line is made transparent first so that its fade starts from 0. The closing wait makes the
  // pass 3.51 s long, which keeps the last check at 2.52 s inside the first pass.
  TutorialBase& l =
      play(chain({setNowInChain(ls::kLine, ls::Prop::Alpha, {0, 0, 0}), shot(10, {60, 150}), wait(secs(1))}));
  // Steps by 0.01 s up to moment s of the pass. It only goes forward, so moments must be asked for
  // in rising order; the small margin avoids an extra step from rounding.
  auto stepTo = [&](float s) {
    while (inPass(l) < s - 1e-4f) t.driver.step(0.01f);
  };
  stepTo(0.1f);
  EXPECT_NEAR(alpha(l.GOPredictionLine.get()), 0.5f, 0.02f) << "the line fades in over 0.2 s";
  stepTo(0.2f);
  EXPECT_NEAR(alpha(l.GOPredictionLine.get()), 1, 1e-3f);
  EXPECT_NEAR(angle(l.GOPredictionLine.get()), 0, 1e-3f) << "then it turns";
  stepTo(1.2f);
  EXPECT_NEAR(angle(l.GOPredictionLine.get()), 10, 1e-3f);
  EXPECT_NEAR(angle(l.GOHand.get()), 20, 1e-3f) << "the hand is still at rest";
  stepTo(1.7f);
  EXPECT_NEAR(angle(l.GOHand.get()), -20, 1e-3f) << "pressed after d/2";
  stepTo(1.81f);
  EXPECT_NEAR(alpha(l.GOPredictionLine.get()), 0, 1e-3f) << "the line is gone";
  EXPECT_NEAR(angle(l.GOHand.get()), 20, 1e-3f) << "and the hand rests again";
  // The ring has just appeared: fully opaque, at half size.
  EXPECT_NEAR(alpha(l.GOTouch.get()), 1, 1e-3f);
  EXPECT_NEAR(l.GOTouch->transform().localScale.x, 0.5f, 1e-3f);
  stepTo(2.3f);
  EXPECT_NEAR(at(l.GOShotBubble.get()).x, 60, 0.1f);
  EXPECT_NEAR(at(l.GOShotBubble.get()).y, 150, 0.1f);
  EXPECT_NEAR(alpha(l.GOShotBubble.get()), 1, 1e-3f) << "it waits 0.2 s where it landed";
  // Just past 2.51 s, when the bubble has been sent back.
  stepTo(2.52f);
  EXPECT_NEAR(at(l.GOShotBubble.get()).y, -200, 0.1f) << "then vanishes and is back home";
  EXPECT_NEAR(alpha(l.GOShotBubble.get()), 0, 1e-3f);
}

// ---- end actions and the chain ------------------------------------------------------------

TEST_F(ScriptPlayer, AnEndActionPopLetsTheNextStepGoOnWhileAChainPopHoldsIt) {
  // The same pop and colour change twice, once with the pop as an end action and once as a chain
  // step. The first lasts 1 s, just the wait; the second 0.5 + 1 = 1.5 s.
  TutorialBase& effect = play(chain({now({popCells(cells({{0, 0}}))}), colour(C::Green), wait(secs(1))}));
  TutorialBase& inChain = play(chain({pop({{0, 0}}), colour(C::Green), wait(secs(1))}));
  EXPECT_NEAR(effect.seq.duration(false), 1.f, 1e-4f);
  EXPECT_NEAR(inChain.seq.duration(false), 1.5f, 1e-4f);
  // Half of the 0.5 s pop, so both cells must be partly faded.
  t.driver.runFor(0.25);
  for (TutorialBase* l : {&effect, &inChain}) {
    const float a = alpha(l->cellAt({0, 0}));
    EXPECT_GT(a, 0.05f);
    EXPECT_LT(a, 0.95f) << "both pops are under way";
  }
  EXPECT_EQ(colourNow(effect, ls::kShot), C::Green) << "the step after the effect already ran";
  EXPECT_EQ(colourNow(inChain, ls::kShot), C::Blue) << "the chain still waits for its pop";
  // At 0.55 s the chain's pop is over and its colour step has run.
  t.driver.runFor(0.3);
  EXPECT_EQ(colourNow(inChain, ls::kShot), C::Green);
}

// One pass is three parts of 0.5 s, so 1.5 s. The checks are made at 1.45 s, just before it ends,
// and at 1.55 s, just after the second has begun.
TEST_F(ScriptPlayer, EachPassRewindsTheChainButKeepsWhatEndActionsDid) {
  TutorialBase& l = play(chain({
      setLine(30),
      turn(0, secs(0.5f)),
      tween(ls::cell(0, 0), ls::Prop::Position, {300, 40, 0}, secs(0.5f)),
      now({setNow(ls::cell(0, 1), ls::Prop::Scale, {2, 0, 0}), colourOf(ls::cell(1, 0), C::Yellow)}),
      wait(secs(0.5f)),
  }));
  // Read before the clock moves, while the cell is still where the board put it.
  const engine::Vec2 start = at(l.cellAt({0, 0}));
  t.driver.runFor(1.45);
  EXPECT_NEAR(at(l.cellAt({0, 0})).x, 300, 1e-3f);
  t.driver.runFor(0.1);  // into the second pass
  // The line is already turning back to 0 for 0.05 s, hence the wide tolerance of 2 degrees.
  EXPECT_NEAR(angle(l.GOPredictionLine.get()), 30, 2.f) << "a zero-length SET plays again at every pass";
  EXPECT_NEAR(at(l.cellAt({0, 0})).x, start.x, 1e-3f) << "a chain move starts again from where it first began";
  EXPECT_NEAR(l.cellAt({0, 1})->transform().localScale.x, 2, 1e-3f) << "what an end action set stays";
  EXPECT_EQ(colourNow(l, ls::cell(1, 0)), C::Yellow);
}

TEST_F(ScriptPlayer, AFrameOfAnyLengthShowsThePictureOfItsMoment) {
  // Pops, drops and the board reset start inside the pass; one frame that
  // jumps a whole pass must show what small frames show at the same moment.
  TutorialBase& l = open("ShootTutorial");
  const float pass = l.seq.duration(false);
  // Close to 1/60 s but adjusted so that a whole number of frames fills a pass. Otherwise the
  // small frames and the one big frame would drift apart.
  const float step = pass / std::round(pass * 60);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) t.driver.step(step);
  };
  const int perPass = static_cast<int>(std::lround(pass / step));
  // Each round plays the frames up to the moment, one whole pass in a single step, and the frames
  // that remain. That is two full passes, so the next moment again counts from the start of a
  // pass.
  for (int moment : {200, 210, 385, 420}) {  // both pops under way, and the board reset
    frames(moment);
    const lesson_test::Snapshot small = lesson_test::snapshot(l);
    t.driver.step(pass);  // the same moment of the next pass, in one frame
    EXPECT_EQ(lesson_test::difference(small, lesson_test::snapshot(l)), "") << "at frame " << moment;
    frames(perPass - moment);
  }
}

// ---- markers ---------------------------------------------------------------------------------

TEST_F(ScriptPlayer, MarkingMoreCellsThanThePoolHoldsMarksTheFirstInMarkingOrder) {
  // Three cells match but only two markers exist, so the third match, (1, 1), gets none.
  TutorialBase& l = play(chain({now({mark(coloured(C::Blue))}), wait(secs(1))}));
  t.driver.step();
  engine::GameObject* pool = l.objects.at("GOAOEAnimators").get();
  ASSERT_EQ(pool->childCount(), 2u);
  // Blue cells, rows from the top, cells from the left: (0, 1), (1, 0), (1, 1).
  for (std::size_t i = 0; i < 2; ++i) {
    engine::GameObject* m = pool->child(i);
    ASSERT_TRUE(m->activeSelf());
    const ls::Cell expected = i == 0 ? ls::Cell{0, 1} : ls::Cell{1, 0};
    // Marker and cell are compared in the lesson's space, since their local positions belong to
    // different parents.
    const engine::Vec2 d = l.lessonPoint(*m) - l.lessonPoint(*l.cellAt(expected));
    EXPECT_LT(d.length(), 0.01f) << "marker " << i;
  }
  // Run directly on the player, outside the script, and it takes effect without a frame.
  l.player().run({unmark()});
  EXPECT_FALSE(pool->child(0)->activeSelf());
  EXPECT_FALSE(pool->child(1)->activeSelf());
}

// ---- drops --------------------------------------------------------------------------------------

TEST_F(ScriptPlayer, DropsByAHeightFallThatFarInTheLessonsSpaceWhateverTheGridsScale) {
  // Three scales tell the two spaces apart. A drop of 400 measured in the grid's own units would
  // be only 200 at scale 0.5 and 600 at scale 1.5.
  for (float scale : {0.5f, 0.75f, 1.5f}) {
    ls::Lesson& l = lessons_.emplace_back();
    l.id = l.layout = "Drop" + std::to_string(lessons_.size());
    l.board = {.rows = {"RB", "BB"}, .top = 400, .scale = scale};
    l.script = chain({now({dropBy(cells({{0, 0}}), -400), dropToHeightOf(cells({{0, 1}}), ls::kShot)}), wait(secs(1))});
    TutorialBase& popup = open(l);
    const float before = popup.lessonPoint(*popup.cellAt({0, 0})).y;
    // Long enough for the drop to finish, yet inside the 1 s pass, before it starts over.
    t.driver.runFor(0.6);
    EXPECT_NEAR(popup.lessonPoint(*popup.cellAt({0, 0})).y, before - 400, 0.5f) << "scale " << scale;
    EXPECT_NEAR(popup.lessonPoint(*popup.cellAt({0, 1})).y, popup.lessonPoint(*popup.GOShotBubble).y, 0.5f);
    // A dropped bubble has also faded out by the time it lands.
    EXPECT_NEAR(alpha(popup.cellAt({0, 0})), 0, 1e-3f);
  }
}

}  // namespace
