/*
 * Holds the arithmetic behind the bird's and its parents' moves, free of any scene object.
 * escapePath searches the hexagonal grid through neighbours and Board::holdsBubble and returns the
 * cells to fly through, while stepTilt and stepPullsBoard answer questions about a single step.
 * The parents' functions build on each other: parentRange gives the limits that parentHops clamps
 * to, and both round through roundHundredths. Nothing is kept between calls.
 */
#include "board/shooting/BirdRules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace bird_rules {

Cell startCell(const Board& board) {
  // An empty board has ground -1, which gives row 2. The inner max keeps the clamp's upper bound
  // from falling below its lower one.
  const int row = board.ground + 3;
  const int width = board.widthOfRow(row);
  return {row, std::clamp(5, 0, std::max(width - 1, 0))};
}

std::vector<Cell> neighbours(const Board& board, Cell c) {
  std::vector<Cell> out;
  const int r = c.row, k = c.column;
  const bool below = r <= board.ground;
  const int sameWidth = board.widthOfRow(r);
  // Odd rows sit half a cell to the right. Even cell (4,3) therefore touches columns 2 and 3 in
  // rows 3 and 5, while odd cell (3,3) touches columns 3 and 4 in rows 2 and 4. The push order
  // decides which way the depth-first search goes first.
  if (r % 2 == 0) {
    const int oddWidth = board.widthOfRow(r + 1);
    if (below) {
      if (k <= oddWidth - 1) out.push_back({r + 1, k});
      if (k >= 1) out.push_back({r + 1, k - 1});
    }
    if (k >= 1) out.push_back({r, k - 1});
    if (k + 1 <= sameWidth - 1) out.push_back({r, k + 1});
    if (r >= 1) {
      if (k >= 1) out.push_back({r - 1, k - 1});
      if (k <= oddWidth - 1) out.push_back({r - 1, k});
    }
  } else {
    const int evenWidth = board.widthOfRow(r + 1);
    if (k >= 1) out.push_back({r, k - 1});
    if (k + 1 <= sameWidth - 1) out.push_back({r, k + 1});
    if (below) {
      if (k <= evenWidth - 1) out.push_back({r + 1, k});
      if (k + 1 <= evenWidth - 1) out.push_back({r + 1, k + 1});
    }
    if (k <= evenWidth - 1) out.push_back({r - 1, k});
    if (k + 1 <= evenWidth - 1) out.push_back({r - 1, k + 1});
  }
  return out;
}

std::vector<Cell> escapePath(const Board& board, Cell bird) {
  struct Node {
    Cell cell;
    int distance;
    int prev;
  };
  if (bird.row < 0 || bird.column < 0) return {};
  // The node table: the board's row lists and four rows below, as wide as the widest row.
  const int tableRows = std::max(board.rowLists + 4, bird.row + 2);
  // Counting the bird's own row and column into the table size guarantees that its slot exists, so
  // the unchecked write through slot(bird) is valid.
  const int maxWidth = std::max({board.evenWidth, board.oddWidth, bird.column + 1});
  std::vector<int> table(static_cast<std::size_t>(tableRows * maxWidth), -1);
  auto slot = [&](Cell c) -> int* {
    if (c.row < 0 || c.row >= tableRows || c.column < 0 || c.column >= maxWidth) return nullptr;
    return &table[static_cast<std::size_t>(c.row * maxWidth + c.column)];
  };

  std::vector<Node> nodes;
  nodes.push_back({bird, 0, -1});
  // The start is a candidate only if its cell is free. Otherwise best stays -1 until the first
  // free cell is popped.
  int best = board.holdsBubble(bird.row, bird.column) ? -1 : 0;
  std::vector<int> stack{0};
  *slot(bird) = 0;
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    // A copy, because push_back below may move the vector's storage.
    const Node popped = nodes[static_cast<std::size_t>(n)];
    if (best >= 0) {
      const Node& b = nodes[static_cast<std::size_t>(best)];
      // The row decides first: row 2 at distance 9 beats row 3 at distance 1. In the same row only
      // a strictly smaller distance wins.
      if (popped.cell.row < b.cell.row || (popped.cell.row == b.cell.row && popped.distance < b.distance)) best = n;
    } else if (!board.holdsBubble(popped.cell.row, popped.cell.column)) {
      engine::log::debug("Setting top position {} {}", popped.cell.row, popped.cell.column);
      best = n;
    }
    for (const Cell nb : neighbours(board, popped.cell)) {
      if (board.holdsBubble(nb.row, nb.column)) continue;
      int* s = slot(nb);
      if (!s) continue;
      if (*s >= 0) {
        Node& known = nodes[static_cast<std::size_t>(*s)];
        // A shorter way relinks the known cell but does not push it again, so cells found through
        // it keep the distance they had.
        if (popped.distance + 1 < known.distance) {
          known.distance = popped.distance + 1;
          known.prev = n;
        }
        continue;
      }
      *s = static_cast<int>(nodes.size());
      nodes.push_back({nb, popped.distance + 1, n});
      stack.push_back(*s);
    }
  }
  if (best < 0) return {};
  std::vector<Cell> path;
  // Follows prev back to the start, whose prev is -1, and so collects the path in reverse.
  for (int i = best; i >= 0; i = nodes[static_cast<std::size_t>(i)].prev)
    path.push_back(nodes[static_cast<std::size_t>(i)].cell);
  std::reverse(path.begin(), path.end());
  return path;
}

float stepTilt(engine::Vec2 from, engine::Vec2 to) {
  constexpr float kLevel = 1e-3f;
  const float dx = to.x - from.x, dy = to.y - from.y;
  if (std::fabs(dx) <= kLevel) return 0;
  const float side = dx > 0 ? -1.f : 1.f;
  if (dy > kLevel) return side * 30;
  if (dy < -kLevel) return side * 150;
  return side * 90;
}

bool stepPullsBoard(bool lowestExists, int ground, int newRow, float lowestY, float tileHeight) {
  if (!lowestExists) return false;
  // With a tile height of 0.6 the threshold is 0.51. For ground 9 and new row 4 the gap is 5: it
  // pulls when the lowest bubble is above 0.51, and does not otherwise.
  const int limit = lowestY > 0.85f * tileHeight ? 4 : 5;
  return ground - newRow > limit;
}

// For 2.5 it computes 2 * round(1.25) = 2, for 3.5 it computes 2 * round(1.75) = 4.
double roundHalfEven(double v) {
  // std::round takes halves away from zero; exact halves go to the even neighbour.
  if (std::fabs(v - std::trunc(v)) == 0.5) return 2.0 * std::round(v / 2.0);
  return std::round(v);
}

double roundHundredths(double v) { return roundHalfEven(v * 100.0) / 100.0; }

ParentRange parentRange(bool mother, float screenWorldWidth) {
  // A width of 5.625 rounds to 5.62, so w is 2.81. The mother gets -2.31 to 0.91 and the father
  // -0.91 to 2.31.
  const float w = static_cast<float>(roundHundredths(screenWorldWidth)) / 2;
  if (mother) return {0.5f - w, w - 0.5f - 1.4f};
  return {0.5f - w + 1.4f, w - 0.5f};
}

std::vector<float> parentHops(bool mother, float current, float birdX, ParentRange range, float stepSize) {
  const float bird = static_cast<float>(roundHundredths(birdX));
  float target = mother ? bird - 0.7f : bird + 0.7f;
  // std::clamp requires minX <= maxX, which parentRange provides for widths from 2.4 up.
  target = std::clamp(target, range.minX, range.maxX);
  // Already in place (at its limit, or beside the bird): no hop.
  if (std::fabs(target - current) < 0.005f) return {};
  const float steps = std::fabs(current - target) / stepSize;
  if (steps < 1) return {target};
  // A mother at 0 with target 0.91 and step 0.5 needs 1.82 steps, rounded to 2 hops: 0.455 and
  // 0.91. steps is at least 1 here, so n is never 0.
  const int n = static_cast<int>(roundHalfEven(steps));
  std::vector<float> hops;
  for (int k = 1; k <= n; ++k)
    hops.push_back(current - static_cast<float>(k) * (current - target) / static_cast<float>(n));
  return hops;
}

std::pair<float, float> celebrationPlaces(float birdX) {
  // Near an edge the outer parent takes the bird's x and the other stands 1.5 inwards: -2.6 gives
  // -2.6 and -1.1, while 0 gives -1 and 1.
  if (birdX <= -2.6f) return {birdX, birdX + 1.5f};
  if (birdX >= 2.65f) return {birdX - 1.5f, birdX};
  return {birdX - 1, birdX + 1};
}

}  // namespace bird_rules
