/*
 * Checks two board rules as plain functions: which colour a chameleon takes next and which empty
 * cells wings may fly to. The colour is picked through a callback, so a fixed index makes the
 * result exact. Slots are compared as an ordered list, repeats included.
 */
#include <gtest/gtest.h>

#include "board/model/BlockerRules.h"
#include "tests/board/model/BoardFixture.h"

using namespace blocker_rules;
using C = ColorBubbleType;

TEST(BlockerChameleon, NextColourTable) {
  struct Case {
    const char* name;
    std::vector<C> available;
    C current;
    int index;
    std::optional<C> expected;
  };
  const std::vector<Case> cases = {
      {"only its own colour: no change", {C::Red}, C::Red, 0, std::nullopt},
      {"no colours", {}, C::Red, 0, std::nullopt},
      {"never its current colour", {C::Red, C::Blue}, C::Red, 0, C::Blue},
      {"others in list order", {C::Red, C::Blue, C::Green}, C::Blue, 1, C::Green},
      {"others in list order, first", {C::Red, C::Blue, C::Green}, C::Blue, 0, C::Red},
  };
  // The index counts in the list without the current colour: red, blue, green with blue current
  // leaves red, green, so index 1 gives green.
  for (const auto& c : cases)
    EXPECT_EQ(nextChameleonColour(c.available, c.current, [&](int) { return c.index; }), c.expected) << c.name;
}

TEST(BlockerWings, SlotsNextToTopRowBubbles) {
  // Row 0: bubbles at 0 and 2; (0,1) is next to both and is listed twice.
  boardtest::Board b({"R.R..", " ...."}, 5);
  const auto slots = wingSlots(b.level, b.layout, false, std::nullopt);
  std::vector<boardtest::Cell> cells;
  for (const auto& s : slots) cells.push_back({s.Row, s.Column});
  EXPECT_EQ(cells, (std::vector<boardtest::Cell>{{0, 1}, {1, 0}, {0, 1}, {0, 3}, {1, 1}, {1, 2}}));
}

TEST(BlockerWings, BirdLevelsDropLowSlotsAndTheBirdsCell) {
  boardtest::Board b({"R.R..", " ...."}, 5);
  // Board top line at 0: rows 0 and 1 lie below world y 0, so every slot goes.
  EXPECT_TRUE(wingSlots(b.level, b.layout, true, LevelUtils::Cell{5, 5}).empty());
  auto& line = b.t.runtime.createObject("TopLine");
  line.transform().localPosition = {0, 3, 0};
  b.level.topLine = &line;
  // Bubbles are positioned when the board is built, with the line at 0, so they must be moved to
  // match the new line.
  for (int c : {0, 2})
    b.at(0, c)->transform().localPosition = LevelUtils::getGamePositionFromGridPosition(0, c, b.layout, 3);
  std::vector<boardtest::Cell> cells;
  // With the line at 3 the slots pass the height rule, and only the bird's cell (1,1) is dropped.
  for (const auto& s : wingSlots(b.level, b.layout, true, LevelUtils::Cell{1, 1})) cells.push_back({s.Row, s.Column});
  EXPECT_EQ(cells, (std::vector<boardtest::Cell>{{0, 1}, {1, 0}, {0, 1}, {0, 3}, {1, 2}}));
}

TEST(BlockerWings, NoTopRowBubbleNoSlot) {
  // (1,2) is empty beside a bubble, but that bubble is in row 1.
  boardtest::Board b({".....", " RR.."}, 5);
  EXPECT_TRUE(wingSlots(b.level, b.layout, false, std::nullopt).empty());
}
