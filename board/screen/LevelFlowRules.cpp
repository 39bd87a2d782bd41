/*
 * Turns a score into stars and decides which star count is worth storing.
 */
#include "board/screen/LevelFlowRules.h"

namespace level_flow_rules {

int starsShown(int score, int star1, int star2, int star3) {
  if (score >= star3) return 3;
  if (score >= star2) return 2;
  if (score >= star1) return 1;
  return 0;
}

int starsToSave(int shown, int storedStars) {
  if (shown >= 3) return 3;
  // Two stars over three stored give 0, so the better result stays.
  if (shown == 2) return storedStars <= 2 ? 2 : 0;
  if (shown == 1) return storedStars <= 1 ? 1 : 0;
  return 0;
}

}  // namespace level_flow_rules
