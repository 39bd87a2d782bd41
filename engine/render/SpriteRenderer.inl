#pragma once
#include <array>

namespace engine {

template <class ToScreen>
void emitSprite(DrawList& list, SortKey key, const Sprite& s, Vec2 localSize, Color tint, ToScreen toScreen,
                std::optional<RectI> clip) {
  if (!s.texture || s.rect.w <= 0 || s.rect.h <= 0) return;
  const float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
  const float x0 = -s.pivot.x * localSize.x, y0 = -s.pivot.y * localSize.y;  // bottom-left
  const float x3 = x0 + localSize.x, y3 = y0 + localSize.y;
  const RectF px = s.rect.toFloat();
  const float u0 = px.x / tw, u3 = (px.x + px.w) / tw;
  const float vTop = px.y / th, vBottom = (px.y + px.h) / th;
  auto quad = [&](float xa, float ya, float xb, float yb, float ua, float va, float ub, float vb) {
    // (xa, ya) bottom-left, (xb, yb) top-right; v grows downwards in the texture.
    Vertex c[4] = {{toScreen(Vec2{xa, yb}), tint, {ua, vb}},
                   {toScreen(Vec2{xb, yb}), tint, {ub, vb}},
                   {toScreen(Vec2{xb, ya}), tint, {ub, va}},
                   {toScreen(Vec2{xa, ya}), tint, {ua, va}}};
    list.addQuad(key, s.texture.get(), c, clip);
  };
  Vec2 native = s.worldSize();
  bool stretched = std::abs(localSize.x - native.x) > 1e-6f || std::abs(localSize.y - native.y) > 1e-6f;
  if (!s.sliced() || !stretched) {
    quad(x0, y0, x3, y3, u0, vBottom, u3, vTop);
    return;
  }
  // 9-slice: borders in world units, shrunk together when the size is smaller.
  float bl = s.borderL / s.pixelsPerUnit, br = s.borderR / s.pixelsPerUnit;
  float bb = s.borderB / s.pixelsPerUnit, bt = s.borderT / s.pixelsPerUnit;
  if (bl + br > localSize.x && bl + br > 0) {
    float k = localSize.x / (bl + br);
    bl *= k;
    br *= k;
  }
  if (bb + bt > localSize.y && bb + bt > 0) {
    float k = localSize.y / (bb + bt);
    bb *= k;
    bt *= k;
  }
  const float xs[4] = {x0, x0 + bl, x3 - br, x3};
  const float ys[4] = {y0, y0 + bb, y3 - bt, y3};
  const float us[4] = {u0, (px.x + s.borderL) / tw, (px.x + px.w - s.borderR) / tw, u3};
  const float vs[4] = {vBottom, (px.y + px.h - s.borderB) / th, (px.y + s.borderT) / th, vTop};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
    }
}

}  // namespace engine
