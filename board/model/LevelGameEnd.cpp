/*
 * Empties every held row at a win, the spare one included, taking each bubble through effect,
 * score, pool return and report.
 */
#include "board/model/BoardEvents.h"
#include "board/model/Bubble.h"
#include "board/model/FxPool.h"
#include "board/model/Level.h"
#include "board/model/PoolReturn.h"

void Level::destroyGridBubblesGameEnd(BoardEvents& logic) {
  for (std::size_t r = 0; r < Tiles.size(); ++r)
    for (std::size_t c = 0; c < Tiles[r].size(); ++c) {
      Bubble* b = Tiles[r][c];
      if (!b) continue;
      if (b->CanBeDestroyed() && logic.fxPool) b->ShowExplosionFx(*logic.fxPool);
      logic.setBubbleDroppedScore(b);
      returnToPool(&b->gameObject());
      // Emptied before the report, so a handler that reads the board no longer finds this bubble.
      Tiles[r][c] = nullptr;
      logic.OnBubbleExploded(b);
    }
}
