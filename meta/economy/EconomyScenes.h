#pragma once
// What the economy adds to a scene: its lives service, and the currency bar
// on the scene's canvas (an object named "Canvas").
#include "engine/core/Runtime.h"
#include "foundation/events/GameConfiguration.h"

class CheckForFreeLives;
class CurrencyBar;

namespace economy_scenes {

/// The scene's lives service on an object "LivesService", made when the
/// scene has none. `config` is in place before the service's creation step.
CheckForFreeLives& addLivesService(engine::Runtime& rt, const GameConfiguration& config = GameConfiguration::Shipped());

/// The lives service, then the currency bar across the top of "Canvas"; null
/// without a canvas.
CurrencyBar* addCurrencyBar(engine::Runtime& rt);

/// The currency bar on a placeholder screen of the foundation, with the
/// settings button moved below it. Goes when the real screens come.
CurrencyBar* addToPlaceholderScene(engine::Runtime& rt);

}  // namespace economy_scenes
