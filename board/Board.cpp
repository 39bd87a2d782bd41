/*
 * Forwards the caller's runtime to the popup layouts' registration.
 */
#include "board/Board.h"

#include "board/screen/LevelPopupLayouts.h"

namespace board {

// Keeps no record of earlier calls: each one registers again.
void init(engine::Runtime& rt) { level_popup_layouts::registerLevelPopupLayouts(rt); }

}  // namespace board
