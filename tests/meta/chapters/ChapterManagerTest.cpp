// Chapter arithmetic over the stored progress: chapter boundaries, statuses,
// star totals and the marker's pin.
#include <gtest/gtest.h>

#include "engine/testing/FrameDriver.h"
#include "foundation/data/PPLevelData.h"
#include "meta/chapters/ChapterManager.h"

using Status = ChapterManager::EnChapterStatus;

// Checks the level-to-chapter mapping in both directions: a level must land in the chapter whose
// first and last level enclose it.
TEST(ChapterArithmetic, LevelsFallIntoTheirChapters) {
  engine::testing::TestRuntime t;
  const ChapterManager cm;
  struct Case {
    int level, chapter;
  };
  // Chapter 1 has 10 levels, chapters 2 and 3 have 15 and later ones 20, so chapter 11 starts at
  // 41 + 7 × 20 = 181. Levels at or below 0 count as chapter 1; 3981 and the largest int both give
  // 201.
  const Case cases[] = {{-5, 1}, {0, 1},    {1, 1},    {10, 1},     {11, 2},     {25, 2},
                        {26, 3}, {40, 3},   {41, 4},   {60, 4},     {61, 5},     {80, 5},
                        {81, 6}, {200, 11}, {201, 12}, {3980, 200}, {3981, 201}, {2147483647, 201}};
  for (const Case& c : cases) EXPECT_EQ(cm.getChapterNumberForLevel(c.level), c.chapter) << "level " << c.level;

  struct Range {
    int chapter, first, last;
  };
  // Chapter 0 is an empty range, first 1 and last 0. Its first level maps back to chapter 1, hence
  // the exception in the last check of the loop.
  const Range ranges[] = {{0, 1, 0},   {1, 1, 10},   {2, 11, 25},    {3, 26, 40},      {4, 41, 60},
                          {5, 61, 80}, {6, 81, 100}, {11, 181, 200}, {200, 3961, 3980}};
  for (const Range& r : ranges) {
    EXPECT_EQ(cm.getFirstLevelForChapter(r.chapter), r.first) << "chapter " << r.chapter;
    EXPECT_EQ(cm.getLastLevelForChapter(r.chapter), r.last) << "chapter " << r.chapter;
    EXPECT_EQ(cm.getChapterNumberForLevel(r.first), r.chapter == 0 ? 1 : r.chapter);
  }
  // Three stars a level: 10, 15 and 20 levels give 30, 45 and 60.
  EXPECT_EQ(cm.getStarCountForChapter(1), 30);
  EXPECT_EQ(cm.getStarCountForChapter(2), 45);
  EXPECT_EQ(cm.getStarCountForChapter(7), 60);
  // No overflow for numbers no content reaches.
  EXPECT_EQ(cm.getLastLevelForChapter(2147483647), 2147483647);
  EXPECT_GT(cm.getFirstLevelForChapter(2147483647), 0);
}

TEST(ChapterArithmetic, StatusAndMarkerPinFollowTheNextLevel) {
  engine::testing::TestRuntime t;
  const ChapterManager cm;
  // Next level 11 means levels 1 to 10 are done, so chapter 2 is the active one.
  PPLevelData::setNextLevel(11);
  for (int level = 1; level <= 10; ++level) PPLevelData::setLevelStars(level, 3);
  EXPECT_EQ(cm.getChapterStatusFor(1), Status::completed) << "stars without golden pins";
  for (int level = 1; level <= 10; ++level) PPLevelData::setGoldenPinStatusForLevel(level);
  EXPECT_EQ(cm.getChapterStatusFor(1), Status::completedGolden);
  EXPECT_EQ(cm.getChapterStatusFor(2), Status::active);
  EXPECT_EQ(cm.getChapterStatusFor(3), Status::locked);
  // Pins count from 0 within a chapter, so a finished chapter of 10 stays at 9.
  EXPECT_EQ(cm.getUnlockedPinCountForChapter(1), 9) << "the last pin";
  EXPECT_EQ(cm.getUnlockedPinCountForChapter(2), 0);
  EXPECT_EQ(cm.getUnlockedPinCountForChapter(3), 0);

  PPLevelData::setLevelStars(7, 2);
  EXPECT_EQ(cm.getChapterStatusFor(1), Status::completed) << "one level short of 3 stars";
  PPLevelData::setNextLevel(18);
  // Level 18 is 7 past the chapter's first level, 11.
  EXPECT_EQ(cm.getUnlockedPinCountForChapter(2), 7);
  // The last two numbers are the possible and the earned stars: 9 × 3 + 2 = 29.
  EXPECT_EQ(cm.getChapterDataFor(1), (ChapterManager::ChapterData{1, 1, 10, Status::completed, 30, 29}));
  EXPECT_EQ(cm.getChapterDataFor(2), (ChapterManager::ChapterData{2, 11, 25, Status::active, 45, 0}));
}
