#pragma once
// The rules of board scrolling as pure functions. Distances are in rows of the
// board (the row height is 0.85 × the tile height); a positive number of rows
// moves the board up.
#include <cmath>
#include <optional>

namespace scroll_rules {

/// Rows between the spare rows above the board and the screen at the level start.
constexpr int kUpperRowsGap = 5;
/// Lowest occupied row at or below which an ordinary level pins its board.
constexpr int kPinRow = 5;
/// Seconds of one row of a per-turn scroll; an animation duration of exactly
/// this value means "this many seconds per row".
constexpr float kSecondsPerRow = 0.1f;

struct HeightInput {
  /// World y of the lowest bubble, if there is one.
  std::optional<float> lowestY;
  float rowHeight = 1;
  bool birdLevel = false;
  /// The bird exists and its row differs from the lowest bubble's by 5 or more.
  bool birdFarFromLowest = false;
  bool timerLevel = false;
  float orthographicSize = 5;
};
/// Rows that bring the lowest bubble to its line: 0.5 row heights above y = 0
/// (one row higher on bird levels, 0 with the bird far away); on timer levels
/// half a row below the top of the view.
float currentScrollHeight(const HeightInput& in);

/// Seconds a scroll of `rows` takes when asked for `animationDuration`.
inline float scrollDuration(float rows, float animationDuration) {
  return animationDuration == kSecondsPerRow ? std::fabs(rows) * kSecondsPerRow : animationDuration;
}

/// Whether a scroll moves the board (otherwise it is pinned).
inline bool boardMoves(bool timerLevel, int ground, bool birdLevel, bool playingStartScroll) {
  return timerLevel || ground > kPinRow || birdLevel || playingStartScroll;
}

/// The pinned layout: the y of row g's bubbles, and of the top line.
inline float pinnedRowY(int row, float rowHeight) { return (5.5f - static_cast<float>(row)) * rowHeight; }
inline float pinnedTopLineY(float rowHeight) { return 6 * rowHeight + 0.11f; }
/// Seconds the pinned layout takes for a move of `distance` world units.
inline float pinDuration(float distance, float rowHeight) {
  return rowHeight > 0 ? std::fabs(distance) / rowHeight * kSecondsPerRow : 0.f;
}

/// A timer level fails when the bottom line has risen above one row height
/// under the lowest bubble found above row 0.
inline bool timerReachedBottom(float bottomLineY, float lowestY, float rowHeight) {
  return bottomLineY > lowestY - rowHeight;
}

/// Seconds of the level-start scroll of a board of `rowLists` rows.
inline float startScrollDuration(int rowLists) {
  const float d = static_cast<float>(rowLists) / 30.f;
  return d > 1 ? d : 1.f;
}

}  // namespace scroll_rules
