#pragma once
// The scene "GameScreen" drawn with the game's art: the camera and the
// board's background, the side walls, the pools, the shot resolution, the
// launcher with its ghost and aim line, the queue under it, the chef, the
// scroll, the head-up display, the booster bar, the charge orb, the coins
// strip over the popups and the GameScreen that drives them. The popups'
// layouts are registered separately (level_popup_layout). Canvas units of the
// 1080 x 1920 design.
#include "engine/core/Runtime.h"

class GameScreen;

namespace game_scene {

/// Builds the scene into `rt`; the screen builds the level on its first frame.
GameScreen& build(engine::Runtime& rt);

}  // namespace game_scene
