/*
 * Checks the scroll arithmetic with plain numbers, without a board, a camera or running frames.
 * Heights are signed counts of rows while Y values are world units, so the row height converts
 * between them. The tests share no state, and several probe both sides of a limit, where a small
 * change in a comparison would show.
 */
#include <gtest/gtest.h>

#include "board/shooting/ScrollRules.h"

using namespace scroll_rules;

// The ordinary resting line is half a row up, 0.25, so a lowest bubble at 1.25 gives (0.25 - 1.25)
// / 0.5 = -2. In the timer case the target is 5 - 0.25 = 4.75, hence (4.75 - 0.25) / 0.5 = 9.
TEST(ScrollHeight, Table) {
  const float rh = 0.5f;
  struct Case {
    const char* name;
    HeightInput in;
    float expected;
  };
  const std::vector<Case> cases = {
      {"no bubble", {.lowestY = std::nullopt, .rowHeight = rh}, 0},
      {"lowest on its line", {.lowestY = 0.25f, .rowHeight = rh}, 0},
      {"lowest two rows up", {.lowestY = 1.25f, .rowHeight = rh}, -2},
      {"lowest one row down", {.lowestY = -0.25f, .rowHeight = rh}, 1},
      {"bird level rests one row higher", {.lowestY = 0.25f, .rowHeight = rh, .birdLevel = true}, 1},
      {"bird far from the lowest row",
       {.lowestY = 3.f, .rowHeight = rh, .birdLevel = true, .birdFarFromLowest = true},
       0},
      {"timer: half a row under the top of the view",
       {.lowestY = 0.25f, .rowHeight = rh, .timerLevel = true, .orthographicSize = 5},
       9},
  };
  for (const auto& c : cases) EXPECT_NEAR(currentScrollHeight(c.in), c.expected, 1e-5) << c.name;
}

// A value of 0.1 is multiplied by the distance without its sign, 2.5 * 0.1 = 0.25; the other
// values tested are the whole time, whatever the distance.
TEST(ScrollDuration, ExactlyOneTenthMeansPerRow) {
  EXPECT_NEAR(scrollDuration(3, 0.1f), 0.3f, 1e-6);
  EXPECT_NEAR(scrollDuration(-2.5f, 0.1f), 0.25f, 1e-6);
  EXPECT_EQ(scrollDuration(3, 0.3f), 0.3f);
  EXPECT_EQ(scrollDuration(3, 0), 0);
  EXPECT_EQ(scrollDuration(0, 0.01f), 0.01f);
}

TEST(ScrollPin, WhenTheBoardMoves) {
  EXPECT_TRUE(boardMoves(false, 6, false, false));
  EXPECT_FALSE(boardMoves(false, 5, false, false));
  EXPECT_FALSE(boardMoves(false, -1, false, false));
  EXPECT_TRUE(boardMoves(true, 2, false, false));
  EXPECT_TRUE(boardMoves(false, 2, true, false));
  EXPECT_TRUE(boardMoves(false, 2, false, true));
}

TEST(ScrollPin, PinnedLayout) {
  const float rh = 0.5f;
  EXPECT_NEAR(pinnedRowY(0, rh), 2.75f, 1e-6);
  EXPECT_NEAR(pinnedRowY(5, rh), 0.25f, 1e-6);
  EXPECT_NEAR(pinnedTopLineY(rh), 3.11f, 1e-6);
  // A board lower than the pinned layout moves up: the time is never negative.
  EXPECT_NEAR(pinDuration(-1.f, rh), 0.2f, 1e-6);
  EXPECT_NEAR(pinDuration(1.f, rh), 0.2f, 1e-6);
}

TEST(ScrollTimer, BottomLineTest) {
  EXPECT_FALSE(timerReachedBottom(-3.f, -2.f, 0.5f));
  EXPECT_FALSE(timerReachedBottom(-2.5f, -2.f, 0.5f));  // exactly one row under: not yet
  EXPECT_TRUE(timerReachedBottom(-2.49f, -2.f, 0.5f));
}

TEST(ScrollStart, AtLeastOneSecond) {
  EXPECT_EQ(startScrollDuration(10), 1.f);
  EXPECT_EQ(startScrollDuration(30), 1.f);
  EXPECT_NEAR(startScrollDuration(40), 40.f / 30.f, 1e-6);
}
