#pragma once
// A showcase scene: a board with a bubble of every kind at hexagonal
// positions, the chef and the launcher, a title plate.
#include "engine/core/Runtime.h"

namespace app {

inline constexpr const char* kDemoScene = "Demo";

/// Registers the scene under kDemoScene.
void registerDemoScene(engine::Runtime& rt);

/// Sprite names placed on the demo board, row by row (for tests and tools).
const std::vector<std::vector<std::string>>& demoBoardRows();

}  // namespace app
