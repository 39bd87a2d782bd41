#pragma once
// The tutorials in the game: every lesson's layout, the layouts of the
// tutorial flow and the help, the recipe tutorial's, and the tutorial
// controllers linked to the game screen and the start popup
// (flow/TutorialLinks.h). Call once at start-up.
#include "engine/core/Runtime.h"

namespace tutorials {

void install(engine::Runtime& rt);

}  // namespace tutorials
