/*
 * Works out hexagonal adjacency and cell positions on a board whose odd rows sit half a tile to
 * the right. The group and island searches build on one neighbour table and look bubbles up
 * through the Level, using explicit stacks so that a large board cannot exhaust the call stack.
 * The position functions turn a row and column into world coordinates, turn an x back into a row-0
 * column, or step from one cell to the next by fixed offsets. Nothing is kept between calls, and
 * the returned bubble pointers are borrowed from the level.
 */
#include "board/model/LevelUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "board/model/Bubble.h"
#include "board/model/ColorBubble.h"
#include "board/model/Level.h"
#include "engine/math/Vec.h"

namespace {

// Depth-first island search with an explicit stack; `seen`/`mark` is the
// caller's processed set.
template <class Seen, class Mark>
std::vector<Bubble*> islandFrom(const Level& level, Bubble* start, Seen seen, Mark mark) {
  std::vector<Bubble*> island;
  std::vector<Bubble*> stack{start};
  // Bubbles are marked when pushed, not when popped, so one reachable from several neighbours
  // enters the stack once. `start` itself is not tested against `seen`; a caller that must not
  // revisit it checks first, as FindFloatingIslands does.
  mark(start);
  while (!stack.empty()) {
    Bubble* b = stack.back();
    stack.pop_back();
    if (!b) continue;
    island.push_back(b);
    for (Bubble* n : LevelUtils::GetNeighbours(level, *b))
      if (!seen(n)) {
        mark(n);
        stack.push_back(n);
      }
  }
  return island;
}

// Round-half-even on a value that may be huge or not a number.
int nearestColumn(double v) {
  // Converting a NaN, an infinity or a value beyond the range of int to int is undefined, so
  // non-finite input becomes 0 and the rest is clamped before rounding. Halves go to the even
  // number: 2.5 gives 2 and 3.5 gives 4.
  if (!std::isfinite(v)) return 0;
  v = std::clamp(v, -1.0e6, 1.0e6);
  return engine::math::roundHalfEven(v);
}

}  // namespace

std::vector<LevelUtils::Cell> LevelUtils::neighbourCells(int r, int c) {
  // An odd row touches columns c and c + 1 above and below, an even row c - 1 and c: (3, 4) meets
  // (2, 4) and (2, 5). Testing `!= 0` rather than `== 1` keeps negative odd rows right, since -1 %
  // 2 is -1. GetEmptyNeighboursRelative pairs this order with its own table by index, so change
  // both together.
  if (r % 2 != 0) return {{r - 1, c}, {r - 1, c + 1}, {r, c - 1}, {r, c + 1}, {r + 1, c}, {r + 1, c + 1}};
  return {{r - 1, c - 1}, {r - 1, c}, {r, c - 1}, {r, c + 1}, {r + 1, c - 1}, {r + 1, c}};
}

std::vector<Bubble*> LevelUtils::GetNeighbours(const Level& level, const Bubble& bubble) {
  return GetNeighboursPosition(level, bubble.Row, bubble.Column);
}

std::vector<Bubble*> LevelUtils::GetNeighboursPosition(const Level& level, int row, int column) {
  std::vector<Bubble*> out;
  out.reserve(6);
  for (Cell n : neighbourCells(row, column))
    if (Bubble* b = level.GetTile(n.row, n.column)) out.push_back(b);
  return out;
}

std::vector<ColorBubble*> LevelUtils::GetMatches(const Level& level, ColorBubble& bubble) {
  std::vector<ColorBubble*> matches;
  GetMatchesRecursive(level, bubble, matches);
  if (matches.empty()) matches.push_back(&bubble);  // a lone bubble is its own group
  return matches;
}

void LevelUtils::GetMatchesRecursive(const Level& level, ColorBubble& bubble, std::vector<ColorBubble*>& matches) {
  // Depth first in neighbour order, as a recursion would go, on an explicit
  // stack and with a set of the members: linear in the group's size, however
  // large the board. A bubble joins when it has a neighbour of its colour.
  struct Frame {
    std::array<ColorBubble*, 6> same{};
    std::size_t count = 0;
    std::size_t next = 0;
  };
  // Bubbles already in `matches` count as visited and are not expanded again, except the starting
  // bubble.
  std::unordered_set<const ColorBubble*> members(matches.begin(), matches.end());
  std::vector<Frame> stack;
  auto enter = [&](ColorBubble& b) {
    Frame f;
    for (Cell n : neighbourCells(b.Row, b.Column))
      if (auto* cb = dynamic_cast<ColorBubble*>(level.GetTile(n.row, n.column)); cb && cb->Type == b.Type)
        f.same[f.count++] = cb;
    // A bubble with no neighbour of its colour is not added, which is why GetMatches has to add a
    // lone bubble itself.
    if (f.count == 0) return;
    if (members.insert(&b).second) matches.push_back(&b);
    stack.push_back(f);
  };
  enter(bubble);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.count) {
      stack.pop_back();
      continue;
    }
    // The neighbour is taken and the cursor advanced before enter() runs, because its push_back
    // may reallocate the stack and leave `top` dangling.
    ColorBubble* n = top.same[top.next++];
    if (!members.count(n)) enter(*n);
  }
}

std::vector<Bubble*> LevelUtils::GetRing(const Level& level, const Bubble& bubble, int radius) {
  if (radius <= 0) return {const_cast<Bubble*>(&bubble)};
  const int r = bubble.Row, c = bubble.Column, R = radius;
  const bool odd = r % 2 != 0;
  // Column shift of the ring's left edge i rows away, caused by the half-tile stagger. With radius
  // 2 from an even row, i = 1 gives columns c - 2 and c + 1, and i = 2 gives c - 1 to c + 1.
  auto a = [odd](int i) { return odd ? (i + 1) / 2 : i / 2; };
  std::vector<Bubble*> out;
  auto add = [&](int row, int column) {
    if (Bubble* b = level.GetTile(row, column)) out.push_back(b);
  };
  for (int i = 1; i <= R; ++i) {
    const int left = c - R + a(i), right = c + R + a(i) - i;
    add(r - i, left);
    add(r - i, right);
    add(r + i, left);
    add(r + i, right);
    // Only the outermost two rows are filled between their ends; the nearer rows contribute just
    // their two edge cells. Radius 2 thus visits 8 edge cells, 2 inner ones and the 2 in the
    // bubble's own row, 12 in all.
    if (i == R)
      for (int col = left + 1; col < right; ++col) {
        add(r + R, col);
        add(r - R, col);
      }
  }
  add(r, c - R);
  add(r, c + R);
  return out;
}

std::vector<Bubble*> LevelUtils::FindIsland(const Level& level, Bubble* start, std::vector<Bubble*>& processed) {
  // The set is rebuilt from `processed` on each call for quick lookups, while the vector carries
  // the result on to the caller's next call.
  std::unordered_set<const Bubble*> seen(processed.begin(), processed.end());
  return islandFrom(
      level, start, [&](const Bubble* b) { return seen.count(b) > 0; },
      [&](Bubble* b) {
        if (seen.insert(b).second) processed.push_back(b);
      });
}

std::vector<std::vector<Bubble*>> LevelUtils::FindFloatingIslands(const Level& level) {
  std::vector<std::vector<Bubble*>> islands;
  std::unordered_set<const Bubble*> processed;
  for (const auto& row : level.Tiles)
    for (Bubble* cell : row) {
      if (!cell || processed.count(cell)) continue;
      auto island = islandFrom(
          level, cell, [&](const Bubble* b) { return processed.count(b) > 0; },
          [&](Bubble* b) { processed.insert(b); });
      // An island hangs if one member's own Row is 0. The search also steps by Row and Column, so
      // these must agree with the bubble's place in Tiles.
      const bool hangs = std::any_of(island.begin(), island.end(), [](const Bubble* b) { return b->Row == 0; });
      if (!island.empty() && !hangs) islands.push_back(std::move(island));
    }
  return islands;
}

engine::Vec3 LevelUtils::getGamePositionFromGridPosition(int row, int column, const ScreenLayoutInfo& layout,
                                                         float topLineY) {
  const float W = layout.TileWidth, H = layout.TileHeight, T = layout.TotalWidth;
  // With a tile 1 wide and high, a total width of 10 and the top line at 4.6, cell (0, 0) lies at
  // (-4.545, 4.065) and cell (1, 0) at (-4.045, 3.215).
  const float x = W * 0.91f * static_cast<float>(column) + (row % 2 != 0 ? 0.5f * W : 0.f) - 0.5f * T + 0.455f * W;
  const float y = topLineY - 0.11f - 0.85f * H * (static_cast<float>(row) + 0.5f);
  return {x, y, 0};
}

LevelUtils::EmptyTileInfo LevelUtils::getEmptyTileInfoFromGamePosition(engine::Vec2 position,
                                                                       const ScreenLayoutInfo& layout, float topLineY) {
  const double W = layout.TileWidth, T = layout.TotalWidth;
  const double step = 0.91 * W;
  int column = 0;
  if (step > 0) {
    // Inverts the row-0 x formula; position.y plays no part. For width 1 and total 10, n is 11 and
    // x = 0 gives 4.99, so column 5. The max keeps the upper clamp bound from falling below 0, and
    // a step that is not positive leaves column 0.
    const int n = nearestColumn(T / step);
    column = nearestColumn((position.x + 0.5 * T - 0.455 * W) / step);
    column = std::clamp(column, 0, std::max(n - 1, 0));
  }
  return {0, column, getGamePositionFromGridPosition(0, column, layout, topLineY).xy()};
}

std::vector<LevelUtils::EmptyTileInfo> LevelUtils::GetEmptyNeighboursRelative(const Level& level, int row, int column,
                                                                              const ScreenLayoutInfo& layout) {
  static constexpr RelativePostion kOrder[] = {RelativePostion::topLeft,    RelativePostion::topRight,
                                               RelativePostion::left,       RelativePostion::right,
                                               RelativePostion::bottomLeft, RelativePostion::bottomRight};
  const float y0 = level.topLineY();
  std::vector<EmptyTileInfo> out;
  // An occupied cell is replaced as reference by its bubble's current world position, so the
  // neighbours' positions follow the bubble even when it is off its grid place.
  EmptyTileInfo reference{row, column, getGamePositionFromGridPosition(row, column, layout, y0).xy()};
  if (const Bubble* occupant = level.GetTile(row, column))
    reference.Position = occupant->worldPosition().xy();
  else if (row >= 0 && column >= 0 && column < level.widthOfRow(row))
    out.push_back(reference);

  const auto cells = neighbourCells(row, column);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell n = cells[i];
    // The row test comes first so that widthOfRow is not asked about a negative row.
    if (n.row < 0 || n.column < 0 || n.column >= level.widthOfRow(n.row)) continue;
    if (level.GetTile(n.row, n.column)) continue;
    out.push_back({n.row, n.column, CalculateRelativePosition(reference, kOrder[i], layout, y0)});
  }
  return out;
}

engine::Vec2 LevelUtils::CalculateRelativePosition(const EmptyTileInfo& reference, RelativePostion where,
                                                   const ScreenLayoutInfo& layout, float topLineY) {
  const float W = layout.TileWidth;
  const engine::Vec2 p = reference.Position;
  switch (where) {
    case RelativePostion::topLeft: return {p.x - 0.455f * W, p.y + 0.85f * W};
    case RelativePostion::topRight: return {p.x + 0.455f * W, p.y + 0.85f * W};
    case RelativePostion::left: return {p.x - 0.91f * W, p.y};
    case RelativePostion::right: return {p.x + 0.91f * W, p.y};
    case RelativePostion::bottomLeft: return {p.x - 0.455f * W, p.y - 0.85f * W};
    case RelativePostion::bottomRight: return {p.x + 0.455f * W, p.y - 0.85f * W};
    case RelativePostion::center: break;
  }
  // Only `center` gets here; it ignores reference.Position and recomputes from Row and Column, the
  // one case that uses `topLineY`.
  return getGamePositionFromGridPosition(reference.Row, reference.Column, layout, topLineY).xy();
}

LevelUtils::EmptyTileInfo LevelUtils::GenerateEmptyTileInfoRelative(const ScreenLayoutInfo& layout, int row, int column,
                                                                    const EmptyTileInfo& reference,
                                                                    RelativePostion where, float topLineY) {
  // `row` and `column` are stored as given and not checked against `where`, so the caller must
  // pass the cell that really lies in that direction.
  return {row, column, CalculateRelativePosition(reference, where, layout, topLineY)};
}
