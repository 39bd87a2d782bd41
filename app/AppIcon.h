#pragma once
// The game's icon for desktops: three of the game's bubbles on a rounded tile,
// painted from the same art as the game.
#include "engine/render/Image.h"

class GameArt;

namespace app_icon {

/// The icon, `size` x `size` pixels (16 to 1024).
engine::Image paintAppIcon(GameArt& art, int size);

}  // namespace app_icon
