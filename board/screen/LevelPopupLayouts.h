#pragma once
// The layouts of the level popups drawn with the game's art, registered with
// the runtime's resources under the paths their openers use:
//   "Popups/StartGamePopup"  "Popups/ContinuePopup"  "Popups/PausePopup"
//   "Popups/LevelObjectivePopup"  "Popups/FirstAttemptPopup"
//   "Popups/retry_popup"  "Popups/WinPopup"  "Popups/BuyBoostersPopup"
// Canvas units of the 1080 x 1920 design.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

class AlmostThere;

namespace level_popup_layouts {

void registerLevelPopupLayouts(engine::Runtime& rt);
/// Only "Popups/retry_popup" (for the economy, which offers retries before a level exists).
void registerRetryPopupLayout(engine::Runtime& rt);

/// The "Almost there!" caption under `canvas`, switched off until its scene enables it.
AlmostThere& buildAlmostThere(engine::GameObject& canvas);

}  // namespace level_popup_layouts
