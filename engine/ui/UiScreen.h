#pragma once
// The render target and main camera as the UI sees them. Canvases read it to
// lay themselves out and to map between screen pixels and the world; every
// Canvas draw refreshes it from the draw context, and headless tests set it.
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec.h"

namespace engine::ui {

class UiScreen : public Service {
 public:
  /// Pixels of the render target.
  Vec2 size{1080, 1920};
  /// Orthographic main camera: world point at the screen centre, and half the
  /// visible world height in units.
  Vec2 cameraCenter{0, 0};
  float cameraHalfHeight = 9.6f;

  /// World (y up, units) to screen pixels (origin top-left, y down).
  Affine2 worldToScreen() const {
    float k = size.y / (2 * cameraHalfHeight);
    return {k, 0, 0, -k, size.x * 0.5f - cameraCenter.x * k, size.y * 0.5f + cameraCenter.y * k};
  }
  /// Visible world height of the camera in units.
  float cameraWorldHeight() const { return 2 * cameraHalfHeight; }
};

}  // namespace engine::ui
