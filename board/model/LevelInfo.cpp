/*
 * Answers simple questions about a loaded level and fills in the full colour list for authoring.
 */
#include "board/model/LevelInfo.h"

void LevelInfo::Initialize() {
  AvailableColors.clear();
  for (int i = 0; i < EnumInfo<ColorBubbleType>::count; ++i) AvailableColors.push_back(static_cast<ColorBubbleType>(i));
}

int LevelInfo::getTotalBubbleCount() const {
  int n = 0;
  for (const auto& row : Tiles)
    for (const auto& t : row.Tiles)
      if (dynamic_cast<const BubbleTileInfo*>(t.get()) || dynamic_cast<const RandomBubbleTileInfo*>(t.get())) ++n;
  return n;
}

LevelObjectiveType LevelInfo::levelType() const {
  // A null first goal is treated like an empty list.
  return Goals.empty() || !Goals.front() ? LevelObjectiveType::ClearAllBubbles : Goals.front()->GetLevelType();
}

const TileInfo* LevelInfo::tileAt(int row, int column) const {
  if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= Tiles.size()) return nullptr;
  const auto& cells = Tiles[static_cast<std::size_t>(row)].Tiles;
  return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)].get() : nullptr;
}
