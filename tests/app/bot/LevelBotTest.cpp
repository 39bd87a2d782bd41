// The headless bot over every shipped level: each run ends, won or lost,
// with every turn completed.
#include <gtest/gtest.h>

#include "app/testing/LevelBot.h"
#include "board/screen/ShippedLevels.h"

namespace {

TEST(LevelBot, EveryShippedLevelEndsWithEveryTurnCompleted) {
  const int count = ShippedLevels::count();
  ASSERT_GT(count, 0);
  for (int level = 1; level <= count; ++level)
    for (std::uint64_t seed : {1u, 2u}) {
      level_bot::Options o;
      o.seed = seed;
      const level_bot::Result r = level_bot::play(level, o);
      SCOPED_TRACE(level_bot::describe(r));
      EXPECT_FALSE(r.stuck) << r.problem;
      EXPECT_TRUE(r.ended());
      EXPECT_GT(r.shots, 0);
      if (r.won) {
        EXPECT_GT(r.score, 0);
      }
    }
}

TEST(LevelBot, ARunRepeatsWithItsSeed) {
  level_bot::Options o;
  o.seed = 5;
  const level_bot::Result a = level_bot::play(2, o);
  const level_bot::Result b = level_bot::play(2, o);
  EXPECT_EQ(a.won, b.won);
  EXPECT_EQ(a.shots, b.shots);
  EXPECT_EQ(a.score, b.score);
}

}  // namespace
