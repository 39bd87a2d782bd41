#pragma once
// RectMask2D: clips the drawing and the hit-testing of its subtree to its own
// rectangle (the screen-aligned bounds of it, when rotated).
#include "engine/core/Component.h"

namespace engine::ui {

class RectMask2D : public Component {};

}  // namespace engine::ui
