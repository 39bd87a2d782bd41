/*
 * Lists the bubbles of the bomb's own row for the blast, and works out the cells of a given row
 * for the aiming preview, which needs no bomb object.
 */
#include "board/boosters/IGBHorizontalBombBubble.h"

#include "board/boosters/AreaCells.h"
#include "board/model/BoardEvents.h"
#include "board/model/BoardSounds.h"
#include "board/model/Level.h"

std::vector<Bubble*> IGBHorizontalBombBubble::Resolve(Level& level, Bubble*, Bubble*) {
  std::vector<Bubble*> list;
  // A negative Row, or one past the last row, adds no bubbles, and the list then holds just the
  // bomb.
  if (Row >= 0 && static_cast<std::size_t>(Row) < level.Tiles.size())
    for (Bubble* b : level.Tiles[static_cast<std::size_t>(Row)])
      if (b) list.push_back(b);
  list.push_back(this);
  return list;
}

std::vector<LevelUtils::EmptyTileInfo> IGBHorizontalBombBubble::getAOEEmptyTilesForPosition(const BoardEvents& logic,
                                                                                            int row, int /*column*/) {
  // Without a level the positions are computed from a top line at 0.
  const float topLineY = logic.level ? logic.level->topLineY() : 0.f;
  return area_cells::withPositions(area_cells::horizontalBombRow(row), logic.layoutInfo, topLineY);
}

void IGBHorizontalBombBubble::playExplosionSound() { BoardSounds::Play(runtime(), "HorizontalBomb"); }
