#pragma once
// The home screen as the game registers it: the foundation's placeholder with
// the currency bar and the online services (the connection icon and the
// start-up that binds the game-server client).
#include "engine/core/Runtime.h"

namespace home_scene {

/// Fills the loaded scene with the home screen.
void build(engine::Runtime& rt);

}  // namespace home_scene
