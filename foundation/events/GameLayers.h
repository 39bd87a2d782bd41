#pragma once
// The game's collider layers and sorting layers. define() names them in the
// engine (process-wide, idempotent); the game calls it at start-up, before any
// scene is built, and so do the tests that build game objects.
//
//   collider layers   "Wall" (8), "Bubble" (9), "TopBound" (10)
//   sorting layers    "Background" (-100) < "Default" (0) < "Bubbles" (10) < "Effects" (20) < "UI" (1000)
namespace game_layers {

void define();

}  // namespace game_layers
