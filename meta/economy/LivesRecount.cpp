/*
 * Works out the new count and countdown through early returns: repair the stored count, stop when
 * full, then handle a missing, future or past due time.
 */
#include "meta/economy/LivesRecount.h"

#include <algorithm>

LivesRecount recountLives(int storedLives, const LivesRules& rules, std::optional<std::chrono::nanoseconds> sinceDue) {
  const int cap = std::max(0, rules.maxLives);
  // At least 1, because s is divided by it below.
  const std::int64_t perLife = std::max(1, rules.timeToNextLifeSeconds);
  LivesRecount r;
  r.lives = std::max(0, storedLives);
  r.store = r.lives != storedLives;
  if (r.lives >= cap) return r;
  if (!sinceDue) {
    r.countdownSeconds = perLife;
    return r;
  }
  if (*sinceDue < std::chrono::nanoseconds::zero()) {
    // Whole seconds from now to the due instant, truncated.
    std::int64_t left = std::chrono::duration_cast<std::chrono::seconds>(-*sinceDue).count();
    if (left > perLife) {
      left = perLife;
      r.dueClamped = true;
    }
    r.countdownSeconds = left;
    return r;
  }
  const std::int64_t s = std::chrono::duration_cast<std::chrono::seconds>(*sinceDue).count();
  // The life due at the stored instant counts as earned: the +1.
  const std::int64_t earned = std::int64_t{r.lives} + s / perLife + 1;
  r.lives = static_cast<int>(std::min<std::int64_t>(earned, cap));
  r.store = true;
  // With 0 of 5 lives, 1800 s each and due 1800 s ago, earned is 0 + 1 + 1 = 2 and the countdown
  // is a full 1800 s.
  if (earned < cap) r.countdownSeconds = perLife - s % perLife;
  return r;
}
