/*
 * Turns a sprite and a rectangle into coloured triangles. populateMesh() takes the drawn area from
 * drawRect() and the texture coordinates from uvOf(), then follows one path: up to nine quads
 * between border lines, a single quad, or a partial fill. Straight fills cut the quad and its
 * texture coordinates at the same fraction, while the radial fill builds a triangle fan. Nothing
 * is kept between calls, so field changes show at the next populateMesh().
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

struct Uv {
  float u0 = 0, v0 = 1, u1 = 1, v1 = 0;  // u left..right; v0 bottom, v1 top
};

// Falls back to the full 0..1 range without a usable texture, which also avoids dividing by zero.
// The sprite rect counts y from the top: a sprite at y 0, 64 high in a 256 high texture, gets v0 =
// 0.25 and v1 = 0.
Uv uvOf(const Sprite* s) {
  if (!s || !s->texture || s->texture->width() <= 0 || s->texture->height() <= 0) return {};
  float tw = static_cast<float>(s->texture->width()), th = static_cast<float>(s->texture->height());
  const RectF px = s->rect.toFloat();
  return {px.x / tw, (px.y + px.h) / th, (px.x + px.w) / tw, px.y / th};
}

/// Point on the square [-1,1]^2 boundary in direction `deg` (0 = +x, ccw).
Vec2 squarePoint(float deg) {
  float r = deg * math::kDegToRad;
  Vec2 d{std::cos(r), std::sin(r)};
  // Dividing by the larger component pushes the unit direction out to the square's edge: 45
  // degrees, about (0.71, 0.71), becomes (1, 1).
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return {d.x / m, d.y / m};
}

}  // namespace

RectF Image::drawRect() {
  RectF r = rectTransform().rect();
  if (!preserveAspect || !sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0 || type == ImageType::Sliced) return r;
  const RectF px = sprite->rect.toFloat();
  const float aspect = px.w / px.h;
  // The rect is too wide for the sprite, so height decides: a 2:1 sprite in 300x100 is drawn
  // 200x100, inset 50 on each side. Otherwise width decides.
  if (r.w / std::max(r.h, 1e-6f) > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void Image::setNativeSize() {
  if (!sprite) return;
  auto& rt = rectTransform();
  rt.setSizeWithCurrentAnchors(Axis::Horizontal, static_cast<float>(sprite->rect.w));
  rt.setSizeWithCurrentAnchors(Axis::Vertical, static_cast<float>(sprite->rect.h));
}

void Image::populateMesh(UiMesh& mesh, const MeshContext&) {
  const Texture* tex = sprite ? sprite->texture.get() : nullptr;
  const Color c = drawColor();
  const Uv uv = uvOf(sprite.get());
  RectF r = drawRect();
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;

  if (type == ImageType::Sliced && sprite && sprite->sliced() && tex) {
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // Border pixels per canvas unit; at pixelsPerUnit 200 and multiplier 1 a 20 pixel border is 10
    // units wide. The lower bound keeps the divisions below finite.
    float unit = std::max(sprite->pixelsPerUnit / 100.f * pixelsPerUnitMultiplier, 1e-6f);
    float l = sprite->borderL / unit, rr = sprite->borderR / unit, b = sprite->borderB / unit,
          t = sprite->borderT / unit;
    // Opposite borders shrink by one factor so that they meet instead of crossing: 30 + 30 in a
    // width of 40 become 20 + 20, and the middle column vanishes.
    if (l + rr > r.w && l + rr > 0) {
      float k = r.w / (l + rr);
      l *= k;
      rr *= k;
    }
    if (b + t > r.h && b + t > 0) {
      float k = r.h / (b + t);
      b *= k;
      t *= k;
    }
    const float xs[4] = {x0, x0 + l, x1 - rr, x1};
    const float ys[4] = {y0, y0 + b, y1 - t, y1};
    // Texture cuts stay at the sprite's full borders even when the drawn borders were shrunk, so
    // the corners are scaled rather than cropped.
    const float us[4] = {uv.u0, uv.u0 + sprite->borderL / tw, uv.u1 - sprite->borderR / tw, uv.u1};
    const float vs[4] = {uv.v0, uv.v0 - sprite->borderB / th, uv.v1 + sprite->borderT / th, uv.v1};
    for (int iy = 0; iy < 3; ++iy)
      for (int ix = 0; ix < 3; ++ix) {
        if (ix == 1 && iy == 1 && !fillCenter) continue;
        if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
        mesh.quad(tex, xs[ix], ys[iy], xs[ix + 1], ys[iy + 1], us[ix], vs[iy], us[ix + 1], vs[iy + 1], c);
      }
    return;
  }

  // Also reached by a Sliced image whose sprite is missing, has no borders or has no texture; it
  // is drawn stretched.
  if (type != ImageType::Filled) {
    mesh.quad(tex, x0, y0, x1, y1, uv.u0, uv.v0, uv.u1, uv.v1, c);
    return;
  }

  const float f = math::clamp01(fillAmount);
  if (f <= 0) return;
  // Texture coordinates follow the position within the whole drawn rect, so a partial fill reveals
  // the sprite instead of squeezing it.
  auto uAt = [&](float x) { return math::lerp(uv.u0, uv.u1, r.w > 0 ? (x - x0) / r.w : 0); };
  auto vAt = [&](float y) { return math::lerp(uv.v0, uv.v1, r.h > 0 ? (y - y0) / r.h : 0); };
  if (fillMethod == FillMethod::Horizontal) {
    float a = x0, b = x1;
    if (fillOrigin == FillOrigin::Right)
      a = x1 - r.w * f;
    else
      b = x0 + r.w * f;
    mesh.quad(tex, a, y0, b, y1, uAt(a), uv.v0, uAt(b), uv.v1, c);
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    float a = y0, b = y1;
    if (fillOrigin == FillOrigin::Top)
      a = y1 - r.h * f;
    else
      b = y0 + r.h * f;
    mesh.quad(tex, x0, a, x1, b, uv.u0, vAt(a), uv.u1, vAt(b), c);
    return;
  }

  // Radial360: a fan from the centre through the square's boundary points,
  // adding the corners the sweep passes.
  float start = fillOrigin == FillOrigin::Right  ? 0.f
                : fillOrigin == FillOrigin::Top  ? 90.f
                : fillOrigin == FillOrigin::Left ? 180.f
                                                 : 270.f;
  const float dir = fillClockwise ? -1.f : 1.f;
  const float sweep = f * 360.f;
  std::vector<float> angles{0.f};
  for (float corner = 45.f; corner < 360.f; corner += 90.f) {
    // angle offset (along the sweep) from start to this corner
    float off = std::fmod((corner - start) * dir + 720.f, 360.f);
    // Corners strictly inside the sweep become fan points. From Bottom, clockwise, at 0.25 the
    // sweep is 90 and only the 225 degree corner counts, at offset 45, so the angles are 0, 45,
    // 90: two triangles over the lower-left quarter.
    if (off > 0 && off < sweep) angles.push_back(off);
  }
  std::sort(angles.begin(), angles.end());
  angles.push_back(sweep);
  const Vec2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
  auto toLocal = [&](Vec2 sq) { return Vec2{centre.x + sq.x * r.w * 0.5f, centre.y + sq.y * r.h * 0.5f}; };
  auto& verts = mesh.batch(tex).vertices;
  Vertex cv{centre, c, {uAt(centre.x), vAt(centre.y)}};
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    Vec2 p = toLocal(squarePoint(start + dir * angles[i]));
    Vec2 q = toLocal(squarePoint(start + dir * angles[i + 1]));
    verts.push_back(cv);
    verts.push_back({p, c, {uAt(p.x), vAt(p.y)}});
    verts.push_back({q, c, {uAt(q.x), vAt(q.y)}});
  }
}

}  // namespace engine::ui
