/*
 * Draws text as one sprite quad from a raster that is kept between frames and made again when the
 * text, scaled size, scaled wrap width, bold or alignment changes.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void TextMesh::draw(DrawContext& ctx) {
  if (!ctx.camera || text.empty()) return;
  Fonts* fonts = runtime().findService<Fonts>();
  if (!fonts) return;
  // Rasterise at the on-screen pixel size so the glyphs stay sharp.
  const float screenPx = characterSize * ctx.camera->pixelsPerUnit() * ctx.outputScale;
  const float pxScale = std::max(0.25f, screenPx);
  TextStyle st = style;
  st.sizePx = style.sizePx * pxScale;
  st.wrapWidthPx = style.wrapWidthPx * pxScale;
  // A null raster also lands here, so a failed render is tried again at the next draw.
  if (!cached_ || cachedText_ != text || cachedSize_ != st.sizePx || cachedBold_ != st.bold ||
      cachedWrap_ != st.wrapWidthPx || cachedAlign_ != st.align) {
    cached_ = fonts->render(text, st);
    cachedText_ = text;
    cachedSize_ = st.sizePx;
    cachedBold_ = st.bold;
    cachedWrap_ = st.wrapWidthPx;
    cachedAlign_ = st.align;
  }
  if (!cached_) return;
  Sprite s;
  s.texture = cached_;
  s.rect = {0, 0, cached_->width(), cached_->height()};
  s.pivot = anchor;
  // Cancels pxScale, so zoom changes the sharpness and not the size: 48 px at characterSize 0.01
  // and pxScale 2 is rasterised at 96 px, 200 per unit, still 0.48 units.
  s.pixelsPerUnit = pxScale / characterSize;
  Color tint{style.color.r * color.r, style.color.g * color.g, style.color.b * color.b, style.color.a * color.a};
  Affine2 m = transform().localToWorld();
  const Camera& cam = *ctx.camera;
  emitSprite(ctx.list, sortKey(), s, s.worldSize(), tint, [&](Vec2 p) { return cam.worldToScreen(m.apply(p)); });
}

}  // namespace engine
