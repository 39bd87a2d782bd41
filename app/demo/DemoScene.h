#pragma once
// A showcase scene: a board with a bubble of every kind at hexagonal
// positions, the chef and the launcher, and the demo menu over it (title,
// coins, music switch, buttons, a popup).
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace demo_scene {

inline constexpr const char* kDemoScene = "Demo";

/// Registers the scene under kDemoScene.
void registerDemoScene(engine::Runtime& rt);
/// Builds the scene's objects into the loaded scene (what the registered builder does).
void buildDemoScene(engine::Runtime& rt);

/// Sprite names placed on the demo board, row by row (for tests and tools).
const std::vector<std::vector<std::string>>& demoBoardRows();

}  // namespace demo_scene
