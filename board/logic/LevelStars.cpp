/*
 * Turns a score into stars and decides whether a win replaces the stored stars.
 */
#include "board/logic/LevelStars.h"

#include "board/model/LevelInfo.h"

namespace level_stars {

int shown(const LevelInfo& info, int score) {
  if (score >= info.Star3Score) return 3;
  if (score >= info.Star2Score) return 2;
  if (score >= info.Star1Score) return 1;
  return 0;
}

int toSave(const LevelInfo& info, int score, int storedStars) {
  const int stars = shown(info, score);
  if (stars == 3) return 3;
  // With 3 stars stored, a two-star win gives 0, so the better record stays.
  if (stars == 2) return storedStars <= 2 ? 2 : 0;
  if (stars == 1) return storedStars <= 1 ? 1 : 0;
  return 0;
}

}  // namespace level_stars
