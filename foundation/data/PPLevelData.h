#pragma once
// Level progress in the store: the next and last played level, stars, scores
// and the per-level and map flags. Flags read true only when stored as 1.
#include <string>
#include <string_view>

struct PPLevelData {
  /// Spelled here: the level score prefix and the two star totals of the map.
  static constexpr std::string_view levelScorePrefix = "level_score_";
  static constexpr std::string_view temporaryPreviousLevelStarCount = "temporaryPreviousLevelStarCount";

  /// The highest unlocked level (absent 1).
  static int getNextLevel();
  static void setNextLevel(int level);
  /// The level last started (absent 1).
  static int getLastPlayedLevel();
  static void setLastPlayedLevel(int level);
  /// Best stars of the level, 0 to 3 (absent 0).
  static int getLevelStars(int level);
  static void setLevelStars(int level, int stars);
  /// The level's saved score (absent 0).
  static int getLevelScore(int level);
  static void setLevelScore(int level, int score);
  static bool getGoldenPinStatusForLevel(int level);
  /// Writes 1.
  static void setGoldenPinStatusForLevel(int level);
  /// True while the level has NOT been attempted yet. Logs the key it reads.
  static bool getLevelAttemptStatus(int level);
  /// Writes 1.
  static void setLevelAttemptStatus(int level);
  static bool getUnlockedNextLevel();
  static void setUnlockedNextLevel(bool flag);
  static bool getLastLevelStarAnimationCompleted();
  static void setLastLevelStarAnimationCompleted(bool flag);
  /// The number of the level last given up (absent 0).
  static int getLastLevelFailed();
  static void setLastLevelFailed(int level);
  static bool getComingSoonPopupStatus();
  static void setComingSoonPopupStatus(bool flag);
  /// Stars the level had before the last win (absent 0).
  static int getTemporaryPreviousLevelStar();
  static void setTemporaryPreviousLevelStar(int stars);
};
