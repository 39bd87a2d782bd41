#pragma once
// The in-game horizontal bomb: the row it lands in.
#include "board/model/IGBBubble.h"
#include "board/model/LevelUtils.h"

class BoardEvents;

class IGBHorizontalBombBubble : public IGBBubble {
 public:
  IGBHorizontalBombBubble() { Type = IGBBubbleType::HorizontalBomb; }

  /// Every present bubble of its row from column 0 to the row's end (itself
  /// included where it stands), then itself again.
  std::vector<Bubble*> Resolve(Level& level, Bubble* shot, Bubble* touched) override;
  /// The preview: the cells of `row` in rows of 11 and 10 cells, with their
  /// world positions under the board's top line; `column` is not used.
  static std::vector<LevelUtils::EmptyTileInfo> getAOEEmptyTilesForPosition(const BoardEvents& logic, int row,
                                                                            int column);
  void playExplosionSound() override;
};
