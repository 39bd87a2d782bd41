#pragma once
// Where the bubbles left over at a win fly before they burst, and what each
// burst scores. Pure functions.
#include <array>
#include <vector>

#include "engine/math/Vec.h"

namespace win_bonus {

/// The eight end points, world units.
constexpr std::array<engine::Vec2, 8> kEndPoints = {
    {{-2, 0}, {-1, 0.25f}, {0, 0.5f}, {1, 0.25f}, {2, 0}, {1, -0.25f}, {0, -0.5f}, {-1, -0.25f}}};

/// End positions for `count` bubbles: one at P2; two at P1, P3; three at P1 …
/// P3; four or more cycle through P0 … P7. None for count ≤ 0.
inline std::vector<engine::Vec2> endPositions(int count) {
  switch (count) {
    case 1: return {kEndPoints[2]};
    case 2: return {kEndPoints[1], kEndPoints[3]};
    case 3: return {kEndPoints[1], kEndPoints[2], kEndPoints[3]};
    default: break;
  }
  std::vector<engine::Vec2> out;
  for (int i = 0; i < count; ++i) out.push_back(kEndPoints[static_cast<std::size_t>(i) % kEndPoints.size()]);
  return out;
}

/// Score of the burst at place `index` (from 0): 1000, 2000, …
constexpr int burstScore(int index) { return (index + 1) * 1000; }

}  // namespace win_bonus
