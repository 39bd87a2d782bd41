/*
 * Gathers the colour groups that touch a cell; the blast asks for the booster's own cell and adds
 * the booster, while the preview can ask for another cell.
 */
#include "board/boosters/IGBRainbowBubble.h"

#include "board/model/BoardSounds.h"
#include "board/model/ColorBubble.h"
#include "board/model/LevelUtils.h"

std::vector<Bubble*> IGBRainbowBubble::getAOEBubbles(const Level& level, int row, int column) {
  std::vector<Bubble*> out;
  for (Bubble* n : LevelUtils::GetNeighboursPosition(level, row, column))
    if (auto* colour = dynamic_cast<ColorBubble*>(n))
      for (ColorBubble* m : LevelUtils::GetMatches(level, *colour)) out.push_back(m);
  return out;
}

std::vector<Bubble*> IGBRainbowBubble::Resolve(Level& level, Bubble*, Bubble*) {
  auto list = getAOEBubbles(level, Row, Column);
  list.push_back(this);
  return list;
}

void IGBRainbowBubble::playExplosionSound() { BoardSounds::Play(runtime(), "RainbowBubble"); }
