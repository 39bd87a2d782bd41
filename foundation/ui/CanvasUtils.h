#pragma once
// Points of UI rectangles in the world.
#include "engine/math/Vec.h"

namespace engine::ui {
class RectTransform;
}

struct CanvasUtils {
  /// World-space centre of `rect`, from its four world corners.
  static engine::Vec2 CanvasToWorldPoint(engine::ui::RectTransform& rect);
};
