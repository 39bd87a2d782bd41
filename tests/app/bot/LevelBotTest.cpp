// The headless bot over every level shipped inside the game (the chapters
// the game carries; tools/bot-levels plays the downloadable ones too): each
// run ends, won or lost, with every turn completed.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/testing/LevelBot.h"
#include "board/model/ClearBubblesGoal.h"
#include "board/model/LevelInfo.h"
#include "board/model/LevelInfoLoader.h"
#include "board/screen/ShippedLevels.h"
#include "foundation/data/PPChapterData.h"

namespace {

/// A clear-the-board level of chameleons drawn as text: one string per row,
/// a cell is a chameleon's letter (r g b p y: the colour its tile names),
/// with f for wings and w for a spider web.
std::shared_ptr<const LevelInfo> chameleonLevel(const std::vector<std::string>& rows, int columns) {
  auto info = std::make_shared<LevelInfo>();
  info->Number = 1;
  info->Rows = static_cast<int>(rows.size());
  info->Columns = columns;
  info->NumBubbles = 30;
  info->Star1Score = 1000;
  info->Star2Score = 2000;
  info->Star3Score = 3000;
  info->chargedShotMatchFillRate = 0.1f;
  info->chargedShotBubbleFillRate = 0.05f;
  info->AvailableColors = {ColorBubbleType::Red, ColorBubbleType::Green, ColorBubbleType::Blue};
  info->Goals = {std::make_shared<ClearBubblesGoal>()};
  for (const std::string& text : rows) {
    LevelRow row;
    std::istringstream cells(text);
    for (std::string cell; cells >> cell;) {
      auto tile = std::make_shared<BubbleTileInfo>();
      tile->Type = cell[0] == 'g'   ? ColorBubbleType::Green
                   : cell[0] == 'b' ? ColorBubbleType::Blue
                                    : ColorBubbleType::Red;
      tile->hasChameleon = true;
      tile->isFlyingBubble = cell.find('f') != std::string::npos;
      tile->hasSpiderWeb = cell.find('w') != std::string::npos;
      row.Tiles.push_back(std::move(tile));
    }
    info->Tiles.push_back(std::move(row));
  }
  return info;
}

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

TEST(LevelBot, BoardsOfChameleonsNeverLeaveTheLauncherWithoutItsNextBubble) {
  // The shot pops with the chameleons around it and its pooled object comes
  // back at once as the queue's next bubble: the end of the shot's landing
  // shake must not stop that bubble growing in, or the turn never completes.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::uint64_t> seeds;  // the runs that stalled
  } cases[] = {
      {"chameleons only", {"r g b r g b r g", " g b r g b r g", "b r g b r g b r", " r g b r g b r"}, {1, 2, 22, 30}},
      {"with wings and webs",
       {"r g b r g b r g", " g b r g b r g", "bf r g bf r g bf r", " r gw b r gw b r", "g b r g b r g b"},
       {52, 57, 64, 72}},
  };
  for (const auto& c : cases) {
    for (std::uint64_t seed : c.seeds) {
      level_bot::Options o;
      o.seed = seed;
      o.level = chameleonLevel(c.rows, 8);
      const level_bot::Result r = level_bot::play(1, o);
      SCOPED_TRACE(std::string(c.name) + ": " + level_bot::describe(r));
      EXPECT_FALSE(r.stuck) << r.problem;
      EXPECT_TRUE(r.ended());
    }
  }
}

}  // namespace
