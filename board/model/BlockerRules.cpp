/*
 * Picks candidates without changing the board: one function filters the colours and draws one by
 * index, the other scans row 0 for empty neighbouring cells.
 */
#include "board/model/BlockerRules.h"

#include <algorithm>

#include "board/model/Level.h"

namespace blocker_rules {

std::optional<ColorBubbleType> nextChameleonColour(const std::vector<ColorBubbleType>& available,
                                                   ColorBubbleType current,
                                                   const std::function<int(int)>& randomIndex) {
  std::vector<ColorBubbleType> others;
  for (ColorBubbleType c : available)
    if (c != current) others.push_back(c);
  if (others.empty()) return std::nullopt;
  const int n = static_cast<int>(others.size());
  // Clamping keeps the index in range whatever the callback answers: with three other colours, 3
  // becomes 2 and -1 becomes 0. Without a callback the first colour is taken.
  const int i = std::clamp(randomIndex ? randomIndex(n) : 0, 0, n - 1);
  return others[static_cast<std::size_t>(i)];
}

std::vector<LevelUtils::EmptyTileInfo> wingSlots(const Level& level, const ScreenLayoutInfo& layout, bool birdLevel,
                                                 std::optional<LevelUtils::Cell> birdCell) {
  std::vector<LevelUtils::EmptyTileInfo> slots;
  for (int c = 0; c < level.widthOfRow(0); ++c) {
    if (!level.GetTile(0, c)) continue;
    for (const auto& slot : LevelUtils::GetEmptyNeighboursRelative(level, 0, c, layout)) {
      if (birdLevel && slot.Position.y < 0) continue;
      if (birdLevel && birdCell && slot.Row == birdCell->row && slot.Column == birdCell->column) continue;
      // Repeats are kept, so a uniform pick lands twice as often on a cell shared by two top-row
      // bubbles.
      slots.push_back(slot);
    }
  }
  return slots;
}

}  // namespace blocker_rules
