#pragma once
// Base of every component that draws (sprites, lines, particles, world text,
// UI graphics). The render service walks the scene in tree order during the
// Render phase and calls draw() on each active, enabled Drawable.
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;

/// What a Drawable needs to emit its triangles.
struct DrawContext {
  DrawList& list;
  const Camera* camera;  ///< main camera for world-space drawables (may be null)
  Vec2 screenSize;       ///< logical screen pixels (see Screen), origin top-left
  /// Output pixels per logical pixel; rasterise text at size * outputScale for
  /// sharp glyphs, then draw it at the logical size.
  float outputScale = 1;
};

class Drawable : public Component {
 public:
  /// Emits this frame's triangles. Called only when active and enabled.
  virtual void draw(DrawContext& ctx) = 0;
  /// True for UI graphics, which their Canvas draws instead of the world pass.
  virtual bool isCanvasGraphic() const { return false; }
};

}  // namespace engine
