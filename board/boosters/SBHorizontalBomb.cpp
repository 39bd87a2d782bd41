/*
 * Walks the bomb's own row of the grid, skipping empty cells; a Row outside the grid gives an
 * empty list, though the bomb is still marked resolved.
 */
#include "board/boosters/SBHorizontalBomb.h"

#include "board/model/BoardSounds.h"
#include "board/model/Level.h"

std::vector<Bubble*> SBHorizontalBomb::Resolve(Level& level, Bubble*) {
  isResolved = true;
  std::vector<Bubble*> list;
  if (Row < 0 || static_cast<std::size_t>(Row) >= level.Tiles.size()) return list;
  for (Bubble* b : level.Tiles[static_cast<std::size_t>(Row)])
    if (b && b != this) list.push_back(b);
  return list;
}

void SBHorizontalBomb::playExplosionSound() { BoardSounds::Play(runtime(), "HorizontalBomb"); }
