// The headless bot over every level shipped inside the game (the chapters
// the game carries; tools/bot-levels plays the downloadable ones too): each
// run ends, won or lost, with every turn completed.
#include <gtest/gtest.h>

#include "board/model/LevelInfoLoader.h"
#include "board/screen/ShippedLevels.h"
#include "board/testing/LevelBot.h"
#include "foundation/data/PPChapterData.h"

namespace {

int firstLevelOf(int chapter) {
  int first = 1;
  for (int c = 1; c < chapter; ++c) first += PPChapterData::GetChapterLevelsCount(c);
  return first;
}

// One case per shipped chapter, so the runs spread over the test processes.
class LevelBotShippedChapter : public ::testing::TestWithParam<int> {};

TEST_P(LevelBotShippedChapter, EveryLevelEndsWithEveryTurnCompleted) {
  const int chapter = GetParam();
  ASSERT_GE(ShippedLevels::count(), firstLevelOf(chapter + 1) - 1) << "the chapter has its level files";
  for (int level = firstLevelOf(chapter); level < firstLevelOf(chapter + 1); ++level)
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

INSTANTIATE_TEST_SUITE_P(LevelBot, LevelBotShippedChapter, ::testing::Range(1, PPChapterData::localChapterCount + 1),
                         [](const ::testing::TestParamInfo<int>& chapter) {
                           return "Chapter" + std::to_string(chapter.param);
                         });

/// The first level with colour classes (an attempt maps them onto a fresh shuffle of the level's
/// colours) and chameleons (which pick their colours from the level's list, whatever the shuffle):
/// its play depends on the shuffle.
int firstLevelWithColourClassesAndChameleons() {
  for (int n = 1; n <= ShippedLevels::count(); ++n) {
    const auto info = LevelInfoLoader::loadFile(LevelInfoLoader::shippedLevelPath(n));
    bool classes = false, chameleons = false;
    for (const LevelRow& row : info ? info->Tiles : std::vector<LevelRow>{})
      for (const auto& t : row.Tiles) {
        const auto* random = dynamic_cast<const RandomBubbleTileInfo*>(t.get());
        const auto* blocker = dynamic_cast<const BlockerTileInfo*>(t.get());
        classes = classes || random;
        chameleons = chameleons || (random && random->hasChameleon) ||
                     (blocker && blocker->BubbleType == BlockerBubbleType::Chameleon);
      }
    if (classes && chameleons) return n;
  }
  return 0;
}

TEST(LevelBot, ARunRepeatsWithItsSeedWhateverRanBefore) {
  const int level = firstLevelWithColourClassesAndChameleons();
  ASSERT_GT(level, 0);
  level_bot::Options o;
  o.seed = 5;
  const level_bot::Result a = level_bot::play(level, o);
  for (std::uint64_t other : {6u, 7u, 8u}) {  // runs that shuffle colours in between
    o.seed = other;
    level_bot::play(level, o);
  }
  o.seed = 5;
  const level_bot::Result b = level_bot::play(level, o);
  EXPECT_EQ(a.won, b.won);
  EXPECT_EQ(a.shots, b.shots);
  EXPECT_EQ(a.score, b.score);
}

}  // namespace
