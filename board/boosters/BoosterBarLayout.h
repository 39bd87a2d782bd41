#pragma once
// The booster bar and the pre-game toggles drawn with the game's art. Canvas
// units of the 1080 x 1920 design.
#include "engine/core/GameObject.h"
#include "engine/math/Vec.h"
#include "foundation/events/GameTypes.h"

class InGameBoostersWidget;
class ButtonPGB;

namespace booster_bar_layout {

/// The bar across the bottom of `canvas` (anchored to its bottom edge): six
/// round buttons with their count badges and a cancel button in the middle.
InGameBoostersWidget& buildBoosterBar(engine::GameObject& canvas);

/// A pre-game toggle of `type` centred at `pos` under `parent`: the booster's
/// token, its status ring and its count.
ButtonPGB& buildButtonPGB(engine::GameObject& parent, PGBType type, engine::Vec2 pos);

}  // namespace booster_bar_layout
