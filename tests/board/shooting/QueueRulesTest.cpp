/*
 * Tests the queue's decisions as plain functions, without a scene: which colour comes next, what
 * happens at the end of a turn, and what a swap or a bubble put back does. Most cases stand in
 * tables that pair a state with the expected step. ColourChoice is the one piece that keeps state,
 * the previous colour and its repetition count, so its tests feed it a fixed series of indices and
 * the order of calls matters.
 */
#include <gtest/gtest.h>

#include "board/shooting/QueueRules.h"
#include "engine/core/Log.h"
#include "tests/board/model/BoardFixture.h"

using namespace queue_rules;
using C = ColorBubbleType;

namespace {

// A random source that answers a fixed sequence of indices.
std::function<int(int)> scripted(std::vector<int> seq) {
  // The position sits behind a shared pointer, so copies of the function go on through one
  // sequence instead of starting over. The sequence wraps at its end and must not be empty, or the
  // modulo would divide by zero.
  auto pos = std::make_shared<std::size_t>(0);
  return [seq = std::move(seq), pos](int) { return seq[(*pos)++ % seq.size()]; };
}

}  // namespace

TEST(QueueColours, ChoiceTable) {
  struct Case {
    const char* name;
    std::vector<C> board;
    std::vector<int> random;
    std::vector<C> expected;
  };
  // A third equal colour in a row steps to a neighbouring entry: from entry 0 to 1, from a later
  // entry to the one before. With red and blue and index 0 throughout, red counts 1, then 2, the
  // third pick becomes blue with count 1, and red follows. A board with one colour is exempt,
  // having no neighbour.
  const std::vector<Case> cases = {
      {"one colour repeats freely", {C::Blue}, {0, 0, 0, 0, 0}, {C::Blue, C::Blue, C::Blue, C::Blue, C::Blue}},
      {"third red steps to entry 1", {C::Red, C::Blue}, {0, 0, 0, 0}, {C::Red, C::Red, C::Blue, C::Red}},
      {"third of entry 2 steps back to entry 1", {C::Red, C::Blue, C::Green}, {2, 2, 2}, {C::Green, C::Green, C::Blue}},
      {"third of entry 1 steps back to entry 0", {C::Blue, C::Red}, {1, 1, 1}, {C::Red, C::Red, C::Blue}},
      {"the step resets the count", {C::Red, C::Blue}, {1, 1, 1, 1, 1}, {C::Blue, C::Blue, C::Red, C::Blue, C::Blue}},
      {"alternating colours never step", {C::Red, C::Blue}, {0, 1, 0, 1}, {C::Red, C::Blue, C::Red, C::Blue}},
      {"an empty board gives red", {}, {0, 0, 0}, {C::Red, C::Red, C::Red}},
  };
  for (const auto& c : cases) {
    ColourChoice choice;
    auto random = scripted(c.random);
    std::vector<C> got;
    for (std::size_t i = 0; i < c.expected.size(); ++i) got.push_back(choice.choose(c.board, random));
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(QueueColours, NeverThreeInARowWithTwoColours) {
  ColourChoice choice;
  std::vector<C> got;
  // Index 0 throughout is the hardest input for the guard: it yields yellow, yellow, purple, and
  // then the same again.
  for (int i = 0; i < 60; ++i) got.push_back(choice.choose({C::Yellow, C::Purple}, [](int) { return 0; }));
  for (std::size_t i = 2; i < got.size(); ++i) EXPECT_FALSE(got[i] == got[i - 1] && got[i] == got[i - 2]) << "at " << i;
}

TEST(QueueColours, EmptyBoardLeavesTheGuardAlone) {
  ColourChoice choice;
  // Two blues bring the guard to its limit, so a pick from the empty board that touched the state
  // would change the outcome of the last call.
  choice.choose({C::Red, C::Blue}, [](int) { return 1; });
  choice.choose({C::Red, C::Blue}, [](int) { return 1; });
  ASSERT_EQ(choice.countBubbleRepetition, 2);
  EXPECT_EQ(choice.choose({}, [](int) { return 0; }), C::Red);
  EXPECT_EQ(choice.countBubbleRepetition, 2);
  EXPECT_EQ(choice.previousBubbleColor, C::Blue);
  // The guard goes on where it was: the third blue steps to red.
  EXPECT_EQ(choice.choose({C::Red, C::Blue}, [](int) { return 1; }), C::Red);
}

TEST(QueueColours, StepIsLogged) {
  engine::log::Capture log;
  ColourChoice choice;
  for (int i = 0; i < 3; ++i) choice.choose({C::Red, C::Green}, [](int) { return 0; });
  EXPECT_EQ(log.count("Changing color, repetition limit exceeded"), 1);
}

TEST(QueueColours, BoardColoursInFirstSeenOrder) {
  // b = blue chameleon; the covered green counts too.
  boardtest::Board b({"..b.", " R.G", "B.YR"}, 4);
  b.as<ColorBubble>(1, 2).CoverType = CoverType::Ice;
  b.place(2, 1, 'I');
  b.place(0, 0, 'S');
  EXPECT_EQ(boardColours(b.level), (std::vector<C>{C::Blue, C::Red, C::Green, C::Yellow}));
  boardtest::Board empty({"I.S", " C."}, 3);
  EXPECT_TRUE(boardColours(empty.level).empty());
}

TEST(QueueTurn, PrecedenceTable) {
  using S = TurnStep;
  struct Case {
    TurnState state;
    TurnStep expected;
  };
  // The order of the checks is what counts: a finished game beats a charged shot, which beats a
  // present primary. Below that the count decides, and it includes bubbles still in the slots.
  // With a queue of 2 and 2 left, one waits and one must be spawned; with 1 left, the waiting one
  // just moves up.
  const std::vector<Case> cases = {
      {{.gameHasEnded = true, .shouldEquipChargedShot = true, .queueLength = 2, .bubblesLeft = 5}, S::Nothing},
      {{.shouldEquipChargedShot = true, .primaryPresent = true, .queueLength = 2, .bubblesLeft = 5},
       S::EquipChargedShot},
      {{.shouldEquipChargedShot = true, .queueLength = 2, .bubblesLeft = 0}, S::EquipChargedShot},
      {{.primaryPresent = true, .queueLength = 3, .bubblesLeft = 5}, S::Validate},
      {{.primaryPresent = true, .queueLength = 2, .bubblesLeft = 0}, S::Validate},
      // queue of 2
      {{.queueLength = 2, .bubblesLeft = 7}, S::Spawn},
      {{.queueLength = 2, .bubblesLeft = 2}, S::Spawn},
      {{.queueLength = 2, .bubblesLeft = 1}, S::AdvanceOne},
      {{.queueLength = 2, .bubblesLeft = 0}, S::Nothing},
      {{.queueLength = 2, .bubblesLeft = -1}, S::Nothing},
      // queue of 3
      {{.queueLength = 3, .bubblesLeft = 7}, S::Spawn},
      {{.queueLength = 3, .bubblesLeft = 3}, S::Spawn},
      {{.queueLength = 3, .bubblesLeft = 2}, S::AdvanceTwo},
      {{.queueLength = 3, .bubblesLeft = 1}, S::AdvanceOne},
      {{.queueLength = 3, .bubblesLeft = 0}, S::Nothing},
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(turnCompletedStep(cases[i].state), cases[i].expected) << "case " << i;
}

TEST(QueueSwap, GuardsAndKinds) {
  using S = SwapStep;
  const SwapState ready2{.secondaryPresent = true, .queueLength = 2, .bubblesLeft = 5};
  const SwapState ready3{.secondaryPresent = true, .tertiaryPresent = true, .queueLength = 3, .bubblesLeft = 5};
  struct Case {
    const char* name;
    SwapState state;
    SwapStep expected;
  };
  // Takes the state by value, so a case alters its own copy and differs from the ready state in a
  // single field.
  auto with = [](SwapState s, auto f) {
    f(s);
    return s;
  };
  const std::vector<Case> cases = {
      {"queue of 2", ready2, S::SwapTwo},
      {"queue of 3", ready3, S::RotateThree},
      {"queue of 3, two left", with(ready3, [](SwapState& s) { s.bubblesLeft = 2; }), S::SwapTwo},
      {"queue of 3, one left", with(ready3, [](SwapState& s) { s.bubblesLeft = 1; }), S::Refused},
      {"moving", with(ready2, [](SwapState& s) { s.swapping = true; }), S::Refused},
      {"spawning", with(ready3, [](SwapState& s) { s.spawning = true; }), S::Refused},
      {"no secondary", with(ready2, [](SwapState& s) { s.secondaryPresent = false; }), S::Refused},
      {"booster armed", with(ready2, [](SwapState& s) { s.boosterArmed = true; }), S::Refused},
      {"win bonus", with(ready3, [](SwapState& s) { s.endGameBonus = true; }), S::Refused},
  };
  for (const auto& c : cases) EXPECT_EQ(swapStep(c.state), c.expected) << c.name;
}

TEST(QueuePutBack, ThreeBranches) {
  EXPECT_EQ(putBackStep(false, 3, 5), PutBackStep::IntoEmptyPrimary);
  EXPECT_EQ(putBackStep(false, 2, 0), PutBackStep::IntoEmptyPrimary);
  // The count is the one before the bubble is put back. With 2 left the extra makes 3 and fills
  // three slots; with 1 left it makes 2, so two slots are enough even in a queue of 3. An empty
  // primary is filled first, whatever the count.
  EXPECT_EQ(putBackStep(true, 3, 2), PutBackStep::PushBackThree);
  EXPECT_EQ(putBackStep(true, 3, 1), PutBackStep::PushBackTwo);
  EXPECT_EQ(putBackStep(true, 2, 5), PutBackStep::PushBackTwo);
}

TEST(QueueCounter, TextShowsInfinityOnTimerLevels) {
  EXPECT_EQ(counterText(12, false), "12");
  EXPECT_EQ(counterText(0, false), "0");
  // On timer levels the number passed in has no effect on the text.
  EXPECT_EQ(counterText(12, true), "\u221e");
}
