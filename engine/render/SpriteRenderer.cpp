/*
 * Lays a sprite out in local space around its pivot, mirrors it, then applies the object's
 * transform, the same way for corners, bounds and drawing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

Vec2 SpriteRenderer::localSize() const {
  // Both sides must be positive: a size of (2, 0) falls back to the sprite's own.
  if (size.x > 0 && size.y > 0) return size;
  return sprite ? sprite->worldSize() : Vec2{};
}

std::array<Vec2, 4> SpriteRenderer::worldCorners() const {
  if (!sprite) return {};
  Vec2 sz = localSize();
  // A pivot of (0.5, 0) with size 2 x 1 gives x from -1 to 1 and y from 0 to 1.
  float x0 = -sprite->pivot.x * sz.x, y0 = -sprite->pivot.y * sz.y, x1 = x0 + sz.x, y1 = y0 + sz.y;
  Affine2 m = transform().localToWorld() * Affine2::trs({}, 0, {flipX ? -1.f : 1.f, flipY ? -1.f : 1.f});
  return {m.apply({x0, y1}), m.apply({x1, y1}), m.apply({x1, y0}), m.apply({x0, y0})};
}

SpriteRenderer::Bounds SpriteRenderer::worldBounds() const {
  auto c = worldCorners();
  // Starting from a corner keeps the world origin out of the box.
  Bounds b{c[0], c[0]};
  for (Vec2 p : c) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

void SpriteRenderer::draw(DrawContext& ctx) {
  if (!sprite || !ctx.camera || color.a <= 0) return;
  Affine2 m = transform().localToWorld() * Affine2::trs({}, 0, {flipX ? -1.f : 1.f, flipY ? -1.f : 1.f});
  const Camera& cam = *ctx.camera;
  emitSprite(ctx.list, sortKey(), *sprite, localSize(), color, [&](Vec2 p) { return cam.worldToScreen(m.apply(p)); });
}

}  // namespace engine
