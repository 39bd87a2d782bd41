/*
 * Checks the pure decision functions of a level's flow: saving a score, letting the player shoot,
 * unlocking input, pausing and shaking neighbours. Each call passes the whole state as plain
 * values, so no runtime or scene is built and no test depends on another. The two larger rules run
 * through tables whose rows sit on either side of each limit, and the failing row's values are
 * streamed into the message.
 */
#include <gtest/gtest.h>

#include "board/screen/LevelFlowRules.h"

namespace {

// The stored score comes first and the new one second. The comparison is strict: 4999 against 5000
// saves, an equal 5000 does not.
TEST(LevelFlow, TheScoreIsSavedOnlyWhenItBeatsTheStoredOne) {
  EXPECT_TRUE(level_flow_rules::savesScore(0, 10));
  EXPECT_TRUE(level_flow_rules::savesScore(4999, 5000));
  EXPECT_FALSE(level_flow_rules::savesScore(5000, 5000));
  EXPECT_FALSE(level_flow_rules::savesScore(6000, 5000));
}

// The first two rows are the allowed state, down to the last bubble. Each later row breaks one
// condition of it, except the seventh, which breaks several at once.
TEST(LevelFlow, ThePlayerMayShootOnlyWithEverythingInPlace) {
  struct Case {
    int left;
    bool locked, started, popup, turn, moving, shoot;
  } cases[] = {
      {5, false, true, false, false, false, true},   {1, false, true, false, false, false, true},
      {0, false, true, false, false, false, false},  {5, true, true, false, false, false, false},
      {5, false, false, false, false, false, false}, {5, false, true, true, false, false, false},
      {0, true, false, true, false, false, false},   {5, false, true, false, true, false, false},
      {5, false, true, false, false, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(level_flow_rules::canPlayerShoot({.bubblesLeft = c.left,
                                                .inputLocked = c.locked,
                                                .gameStarted = c.started,
                                                .popupOpen = c.popup,
                                                .turnActive = c.turn,
                                                .boardMoving = c.moving}),
              c.shoot)
        << c.left << c.locked << c.started << c.popup << c.turn << c.moving;
}

// Either flag alone is enough to refuse, so each guard is tried with both clear and then with one
// set at a time.
TEST(LevelFlow, UnlockAndPauseGuards) {
  EXPECT_TRUE(level_flow_rules::mayUnlock(false, false));
  EXPECT_FALSE(level_flow_rules::mayUnlock(true, false));
  EXPECT_FALSE(level_flow_rules::mayUnlock(false, true));
  EXPECT_TRUE(level_flow_rules::mayPause(false, false));
  EXPECT_FALSE(level_flow_rules::mayPause(true, false));
  EXPECT_FALSE(level_flow_rules::mayPause(false, true));
}

// With 10 rows the valid ones are 0 to 9, so -1 and 10 shake nothing. For a shot in column 4,
// columns 3 to 5 shake, the shot's own included, while 2 and 6 are too far.
TEST(LevelFlow, AnImpactShakesItsNeighboursWithinOneColumnOnTheBoard) {
  struct Case {
    int row, rows, shot, column;
    bool shakes;
  } cases[] = {
      {-1, 10, 4, 4, false}, {10, 10, 4, 4, false}, {0, 10, 4, 3, true},  {9, 10, 4, 5, true},
      {3, 10, 4, 4, true},   {3, 10, 4, 2, false},  {3, 10, 4, 6, false}, {3, 10, 0, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(level_flow_rules::shakesNeighbour(c.row, c.rows, c.shot, c.column), c.shakes)
        << c.row << " " << c.shot << " " << c.column;
}

}  // namespace
