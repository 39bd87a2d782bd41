/*
 * Rasterises a string through the font service at on-screen pixel size and draws the result as one
 * textured quad in local units. The measuring methods work at one pixel per unit, while
 * populateMesh uses the canvas scale and converts back. The last inputs, texture and quad are kept
 * together, so a redraw with equal inputs only emits the quad again.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace engine::ui {

Fonts& Text::fonts() { return runtime().service<Fonts>(); }

TextStyle Text::style(float pixelScale, float wrapUnits) const {
  TextStyle s;
  // Whole pixels, at least 1: font size 32 at scale 1.3 is 41.6, which becomes 42.
  s.sizePx = std::max(1.f, std::round(fontSize * pixelScale));
  s.align = alignment;
  s.bold = bold;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  // 0 stands for no wrapping, which callers also get by passing wrapUnits 0.
  s.wrapWidthPx = wrap && wrapUnits > 0 ? wrapUnits * pixelScale : 0;
  s.color = color;
  return s;
}

float Text::preferredWidth() { return fonts().measure(text, style(1, 0)).x; }

float Text::preferredHeight() { return fonts().measure(text, style(1, rectTransform().rect().w)).y; }

Vec2 Text::preferredSize(Vec2 box) {
  Vec2 one = fonts().measure(text, style(1, 0));
  // Text that fits on its unwrapped lines needs no second measure; the returned width is then the
  // natural one, not the box's.
  if (!wrap || one.x <= box.x) return one;
  Vec2 wrapped = fonts().measure(text, style(1, box.x));
  return {std::min(wrapped.x, box.x), wrapped.y};
}

Text::Layout Text::layoutInputs(const RectF& rect, float pixelScale) const {
  return {text, fontSize, alignment, verticalAlignment, bold, richText, wrap, lineSpacing, rect, pixelScale};
}

// Needs laidOut_ to hold a value; the caller tests that first. An input added to the layout must
// be compared here too, or the old picture stays.
bool Text::laidOutFrom(const RectF& rect, float pixelScale) const {
  const Layout& l = *laidOut_;
  return l.text == text && l.fontSize == fontSize && l.alignment == alignment &&
         l.verticalAlignment == verticalAlignment && l.bold == bold && l.richText == richText && l.wrap == wrap &&
         l.lineSpacing == lineSpacing && l.rect == rect && l.pixelScale == pixelScale;
}

void Text::populateMesh(UiMesh& mesh, const MeshContext& ctx) {
  if (text.empty()) {
    texture_.reset();
    laidOut_.reset();
    return;
  }
  RectF r = rectTransform().rect();
  float scale = ctx.pixelScale > 1e-6f ? ctx.pixelScale : 1.f;
  if (laidOut_ && laidOutFrom(r, scale)) {
    if (texture_)
      mesh.quad(texture_.get(), quad_.x, quad_.y, quad_.x + quad_.w, quad_.y + quad_.h, 0, 1, 1, 0, drawColor());
    return;
  }
  // Stored before rendering, so a render that yields no texture is also remembered and not
  // repeated until an input changes.
  laidOut_ = layoutInputs(r, scale);
  texture_.reset();
  TextStyle st = style(scale, r.w);
  // The glyphs are rasterised at sizePx (rounded to whole pixels), so k pixels
  // make one unit.
  float k = st.sizePx / std::max(fontSize, 1e-6f);
  if (st.wrapWidthPx > 0) {
    // Small glyphs come out a little wider than the measured size scaled down:
    // widen the wrap by as much, so lines break where they do when measured.
    float measured = fonts().measure(text, style(1, 0)).x;
    float drawn = fonts().measure(text, style(scale, 0)).x / k;
    float widen = measured > 0 ? std::max(1.f, drawn / measured) : 1.f;
    // Example: width 300, k 0.5, measured 200 and drawn 210 units give widen 1.05 and a wrap of
    // 158 pixels, the last half pixel being slack for rounding.
    st.wrapWidthPx = r.w * k * widen + 0.5f;
  }
  texture_ = fonts().render(text, st);
  if (!texture_) return;
  // Quad in local units: divide by the ratio actually used.
  float w = static_cast<float>(texture_->width()) / k, h = static_cast<float>(texture_->height()) / k;
  // Text wider than the rect gives a negative remainder, so centred text spills equally on both
  // sides.
  float x = alignment == TextAlign::Left ? r.x : alignment == TextAlign::Right ? r.x + r.w - w : r.x + (r.w - w) * 0.5f;
  float y = verticalAlignment == VerticalAlign::Top      ? r.y + r.h - h
            : verticalAlignment == VerticalAlign::Bottom ? r.y
                                                         : r.y + (r.h - h) * 0.5f;
  quad_ = {x, y, w, h};
  mesh.quad(texture_.get(), x, y, x + w, y + h, 0, 1, 1, 0, drawColor());
}

}  // namespace engine::ui
