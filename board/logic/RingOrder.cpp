/*
 * Puts a wave into popping order by walking rings outward from the centre and moving each listed
 * bubble it meets from a working copy to the result; the caller's list stays untouched.
 */
#include "board/logic/RingOrder.h"

#include <algorithm>

#include "board/model/LevelUtils.h"

RingOrder RingOrder::around(const Level& level, const Bubble& centre, const std::vector<Bubble*>& bubbles,
                            int maxRings) {
  RingOrder out;
  std::vector<Bubble*> remaining = bubbles;
  for (int radius = 0; radius < maxRings && !remaining.empty(); ++radius)
    for (Bubble* b : LevelUtils::GetRing(level, centre, radius)) {
      auto it = std::find(remaining.begin(), remaining.end(), b);
      if (it == remaining.end()) continue;
      out.ordered.push_back(b);
      remaining.erase(it);
    }
  out.leftOver = std::move(remaining);
  return out;
}
