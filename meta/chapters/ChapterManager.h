#pragma once
// Chapter facts from the stored progress: which chapter holds a level, a
// chapter's first and last level, its status, its star totals and the pin
// where the player's marker stands. No state: make one where it is needed.
// Chapter sizes are fixed by PPChapterData::GetChapterLevelsCount (10, 15,
// 15, then 20), not by content. Main thread only (reads the store).
#include <cstdint>

class ChapterManager {
 public:
  enum class EnChapterStatus : std::int32_t { locked = 0, active = 1, completed = 2, completedGolden = 3 };

  /// Six 32-bit facts of one chapter, in this order.
  struct ChapterData {
    std::int32_t chapterNumber = 0;
    std::int32_t firstLevel = 0;
    std::int32_t lastLevel = 0;
    EnChapterStatus chapterStatus = EnChapterStatus::locked;
    std::int32_t totalStarCount = 0;
    std::int32_t achievedStarCount = 0;
    bool operator==(const ChapterData&) const = default;
  };

  /// The first chapter (at most 200) whose levels reach `levelNumber`; 201
  /// beyond chapter 200; 1 for any level up to 10, also 0 and below.
  int getChapterNumberForLevel(int levelNumber) const;
  /// 1 + the levels of the chapters before (chapter 0 counts none).
  int getFirstLevelForChapter(int chapterNumber) const;
  /// The levels of chapters 1 … c.
  int getLastLevelForChapter(int chapterNumber) const;
  /// locked before its first level is next, active while one of its levels
  /// is, afterwards completedGolden when every level has its golden pin and 3
  /// stars, else completed.
  EnChapterStatus getChapterStatusFor(int chapterNumber) const;
  /// 3 × the chapter's level count.
  int getStarCountForChapter(int chapterNumber) const;
  /// The stored stars of the chapter's levels, summed.
  int getAchievedStarsForChapter(int chapterNumber) const;
  /// The pin of the marker within the chapter: 0, next − first, or last − first.
  int getUnlockedPinCountForChapter(int chapterNumber) const;
  ChapterData getChapterDataFor(int chapterNumber) const;
};
