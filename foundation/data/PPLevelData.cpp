/*
 * Stores level progress as ints in the preference store, either under a fixed key or under a
 * prefix followed by the level number. Yes/no values go through flag and setFlag, so they share
 * one rule, while numbers are read and written directly or, for stars, read through
 * stored_amounts. Setters neither check ranges nor raise events.
 */
#include "foundation/data/PPLevelData.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "foundation/data/PPConstants.h"
#include "foundation/data/StoredAmounts.h"

namespace {
using K = PPConstants;
bool flag(std::string_view key) { return engine::prefs().getInt(key) == 1; }
void setFlag(std::string_view key, bool on) { engine::prefs().setInt(key, on ? 1 : 0); }
}  // namespace

// The explicit default makes a store without this key begin at level 1.
int PPLevelData::getNextLevel() { return engine::prefs().getInt(K::nextLevel, 1); }
void PPLevelData::setNextLevel(int level) { engine::prefs().setInt(K::nextLevel, level); }
int PPLevelData::getLastPlayedLevel() { return engine::prefs().getInt(K::lastPlayedLevel, 1); }
void PPLevelData::setLastPlayedLevel(int level) { engine::prefs().setInt(K::lastPlayedLevel, level); }

int PPLevelData::getLevelStars(int level) {
  return stored_amounts::read(K::withNumber(K::levelStarsPrefix, level), stored_amounts::kStars);
}
void PPLevelData::setLevelStars(int level, int stars) {
  // Replaces whatever is stored, even with fewer stars, so a caller that wants to keep the best
  // result compares first. Level 12 uses the key "level_stars_12".
  engine::prefs().setInt(K::withNumber(K::levelStarsPrefix, level), stars);
}
int PPLevelData::getLevelScore(int level) { return engine::prefs().getInt(K::withNumber(levelScorePrefix, level)); }
void PPLevelData::setLevelScore(int level, int score) {
  engine::prefs().setInt(K::withNumber(levelScorePrefix, level), score);
}

bool PPLevelData::getGoldenPinStatusForLevel(int level) {
  return flag(K::withNumber(K::levelGoldenPinStatusPrefix, level));
}
void PPLevelData::setGoldenPinStatusForLevel(int level) {
  // Takes no value because this struct only turns the flag on.
  setFlag(K::withNumber(K::levelGoldenPinStatusPrefix, level), true);
}

bool PPLevelData::getLevelAttemptStatus(int level) {
  const std::string key = K::withNumber(K::levelAttemptStatusPrefix, level);
  engine::log::debug("First attempt status key is {}", key);
  // The stored flag means attempted and the answer is its opposite. With nothing stored for level
  // 7 this gives true; after setLevelAttemptStatus(7) it gives false.
  return !flag(key);
}
void PPLevelData::setLevelAttemptStatus(int level) { setFlag(K::withNumber(K::levelAttemptStatusPrefix, level), true); }

bool PPLevelData::getUnlockedNextLevel() { return flag(K::unlockedNextLevel); }
void PPLevelData::setUnlockedNextLevel(bool on) { setFlag(K::unlockedNextLevel, on); }
bool PPLevelData::getLastLevelStarAnimationCompleted() { return flag(K::lastLevelStarAnimation); }
void PPLevelData::setLastLevelStarAnimationCompleted(bool on) { setFlag(K::lastLevelStarAnimation, on); }
// A level number, not a flag: reading it through flag() would be true for level 1 alone.
int PPLevelData::getLastLevelFailed() { return engine::prefs().getInt(K::lastLevelFailed); }
void PPLevelData::setLastLevelFailed(int level) { engine::prefs().setInt(K::lastLevelFailed, level); }
bool PPLevelData::getComingSoonPopupStatus() { return flag(K::comingSoonPopupStatus); }
void PPLevelData::setComingSoonPopupStatus(bool on) { setFlag(K::comingSoonPopupStatus, on); }
int PPLevelData::getTemporaryPreviousLevelStar() { return engine::prefs().getInt(temporaryPreviousLevelStarCount); }
void PPLevelData::setTemporaryPreviousLevelStar(int stars) {
  engine::prefs().setInt(temporaryPreviousLevelStarCount, stars);
}
