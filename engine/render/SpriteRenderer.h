#pragma once
// Draws a sprite at its object's world transform (position, rotation, scale),
// through the main camera.
//
// The sprite's pivot sits at the object's origin. Flips mirror the sprite
// about that origin. With `size` set (world units, both > 0) the sprite is
// stretched to it, and 9-sliced when the sprite has borders (corners keep
// their size; edges and centre stretch).
#include <array>
#include <cmath>
#include <optional>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpritePtr s) : sprite(std::move(s)) {}

  SpritePtr sprite;              ///< null draws nothing
  Color color = Color::white();  ///< tint; alpha fades
  bool flipX = false, flipY = false;
  Vec2 size{};  ///< drawn world size; zero = the sprite's own

  void setAlpha(float a) { color.a = a; }
  /// Drawn size in local units (before the transform).
  Vec2 localSize() const;
  /// Corners in world units: top-left, top-right, bottom-right, bottom-left.
  std::array<Vec2, 4> worldCorners() const;
  /// Axis-aligned world box around the corners (x, y = bottom-left).
  struct Bounds {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
  };
  Bounds worldBounds() const;

  void draw(DrawContext& ctx) override;
};

/// Emits a (possibly 9-sliced) sprite quad set through `toScreen`, which maps
/// local sprite-space points (pivot at the origin) to screen pixels. Shared by
/// sprite, particle and UI image drawing.
template <class ToScreen>
void emitSprite(DrawList& list, SortKey key, const Sprite& s, Vec2 localSize, Color tint, ToScreen toScreen,
                std::optional<RectI> clip = {});

}  // namespace engine

#include "engine/render/SpriteRenderer.inl"
