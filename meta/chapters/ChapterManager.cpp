/*
 * Works out chapter facts from fixed chapter sizes and the player's stored progress. Summing the
 * sizes gives a chapter's level range; status, stars and marker position then compare that range
 * with the next level and the stored stars and golden pins. Nothing is cached here, so a change in
 * the store shows at the next call.
 */
#include "meta/chapters/ChapterManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "foundation/data/PPChapterData.h"
#include "foundation/data/PPLevelData.h"

namespace {

constexpr int kLastChapter = 200;

// Levels of chapters 1 … c; every chapter from 4 on has the same count, so
// large numbers need no loop. Saturates instead of overflowing.
std::int64_t levelsThrough(int c) {
  // Chapter 5 gives 10 + 15 + 15 + 2 × 20 = 80. Zero or a negative c skips both steps and gives 0,
  // so chapter 1 starts at level 1.
  std::int64_t total = 0;
  const int small = std::min(c, 3);
  for (int k = 1; k <= small; ++k) total += PPChapterData::GetChapterLevelsCount(k);
  // The cast comes before the multiplication to make the product 64-bit; in int it would overflow
  // above roughly 107 million chapters.
  if (c > 3) total += static_cast<std::int64_t>(c - 3) * PPChapterData::GetChapterLevelsCount(4);
  return total;
}

int saturated(std::int64_t v) {
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int ChapterManager::getChapterNumberForLevel(int levelNumber) const {
  int total = 0;
  for (int c = 1; c <= kLastChapter; ++c) {
    total += PPChapterData::GetChapterLevelsCount(c);
    if (total >= levelNumber) return c;
  }
  return kLastChapter + 1;
}

int ChapterManager::getFirstLevelForChapter(int chapterNumber) const {
  return saturated(1 + levelsThrough(chapterNumber - 1));
}

int ChapterManager::getLastLevelForChapter(int chapterNumber) const { return saturated(levelsThrough(chapterNumber)); }

ChapterManager::EnChapterStatus ChapterManager::getChapterStatusFor(int chapterNumber) const {
  const int next = PPLevelData::getNextLevel();
  const int first = getFirstLevelForChapter(chapterNumber);
  const int last = getLastLevelForChapter(chapterNumber);
  engine::log::info("Next level is {} {} {}", next, first, last);
  if (next < first) return EnChapterStatus::locked;
  if (next <= last) return EnChapterStatus::active;
  // Reached only when the next level lies past the chapter. One level short of its golden pin or
  // of 3 stars settles the answer.
  for (int level = first; level <= last; ++level)
    if (!PPLevelData::getGoldenPinStatusForLevel(level) || PPLevelData::getLevelStars(level) < 3)
      return EnChapterStatus::completed;
  return EnChapterStatus::completedGolden;
}

int ChapterManager::getStarCountForChapter(int chapterNumber) const {
  return 3 * PPChapterData::GetChapterLevelsCount(chapterNumber);
}

int ChapterManager::getAchievedStarsForChapter(int chapterNumber) const {
  int stars = 0;
  const int last = getLastLevelForChapter(chapterNumber);
  for (int level = getFirstLevelForChapter(chapterNumber); level <= last; ++level)
    stars += PPLevelData::getLevelStars(level);
  return stars;
}

int ChapterManager::getUnlockedPinCountForChapter(int chapterNumber) const {
  const int next = PPLevelData::getNextLevel();
  const int first = getFirstLevelForChapter(chapterNumber);
  const int last = getLastLevelForChapter(chapterNumber);
  if (next <= first) return 0;
  if (next <= last) return next - first;
  // The marker rests on the last pin, counted from 0. Chapter 2 holds levels 11 to 25: next level
  // 14 gives 3, next level 40 gives 14.
  return last - first;
}

ChapterManager::ChapterData ChapterManager::getChapterDataFor(int chapterNumber) const {
  ChapterData d;
  d.chapterNumber = chapterNumber;
  d.firstLevel = getFirstLevelForChapter(chapterNumber);
  d.lastLevel = getLastLevelForChapter(chapterNumber);
  d.chapterStatus = getChapterStatusFor(chapterNumber);
  d.totalStarCount = getStarCountForChapter(chapterNumber);
  d.achievedStarCount = getAchievedStarsForChapter(chapterNumber);
  return d;
}
