/*
 * Builds shapes and paints as closures that own their parameters, then samples them at pixel
 * centres to fill a float RGBA buffer. Simple shapes return a signed distance, and the combinators
 * wrap other shapes, so one call on the outermost closure evaluates the whole tree for a pixel.
 * The fill and shadow calls all end in fillWithin(), which turns distance into coverage and blends
 * into px_. Call order is layer order: a shadow must be painted before the object that should
 * cover it. toImage() reads the buffer without changing it, so painting may continue afterwards.
 */
#include "engine/art/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine::art {
namespace {

// Needs e0 != e1, since their difference divides. The slope is zero at both ends, so ramps join
// without a crease.
float smooth(float e0, float e1, float x) {
  float t = math::clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

}  // namespace

namespace shape {

Shape circle(Vec2 c, float r) {
  return [=](Vec2 p) { return Vec2::distance(p, c) - r; };
}

Shape ellipse(Vec2 c, Vec2 radii, float degrees) {
  return [=](Vec2 p) {
    // Rotating the sample by -degrees about the centre is the same as rotating the shape by
    // +degrees, and keeps the formula axis-aligned.
    Vec2 q = math::rotate(p - c, -degrees);
    Vec2 n{q.x / radii.x, q.y / radii.y};
    float l = n.length();
    // Distance estimate: scaled radial distance, exact on circles.
    if (l < 1e-6f) return -std::min(radii.x, radii.y);
    // With equal radii r, g.length() is l / r, so the result reduces to (l - 1) * r, the true
    // circle distance. At the centre g vanishes, hence the early return.
    Vec2 g{n.x / radii.x, n.y / radii.y};
    return (l - 1) * l / std::max(1e-6f, g.length());
  };
}

Shape box(Vec2 c, Vec2 half, float radius, float degrees) {
  return [=](Vec2 p) {
    Vec2 q = math::rotate(p - c, -degrees);
    // The box is shrunk by the radius and grown back at the end, which rounds the corners. For
    // half {10, 5} and radius 2, the centre gives d = {-8, -3}, so -3 - 2 = -5, the distance to
    // the nearest edge.
    Vec2 d{std::abs(q.x) - half.x + radius, std::abs(q.y) - half.y + radius};
    Vec2 m{std::max(d.x, 0.f), std::max(d.y, 0.f)};
    return m.length() + std::min(std::max(d.x, d.y), 0.f) - radius;
  };
}

Shape roundRect(RectF r, float radius) { return box(r.center(), {r.w * 0.5f, r.h * 0.5f}, radius); }

static float segDist(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  // h is the position of the nearest point along a-b. The floor on the divisor lets a zero-length
  // segment act as the point a.
  float h = math::clamp01(pa.dot(ba) / std::max(1e-9f, ba.dot(ba)));
  return (pa - ba * h).length();
}

Shape segment(Vec2 a, Vec2 b, float halfWidth) {
  return [=](Vec2 p) { return segDist(p, a, b) - halfWidth; };
}

Shape polyline(std::vector<Vec2> pts, float halfWidth) {
  return [pts = std::move(pts), halfWidth](Vec2 p) {
    // With fewer than two points d stays huge, so nothing is covered.
    float d = 1e9f;
    for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, segDist(p, pts[i - 1], pts[i]));
    return d - halfWidth;
  };
}

// Needs at least one vertex, and neighbouring vertices must differ because e.dot(e) divides.
// Squared distances are compared, leaving one square root for the end.
Shape polygon(std::vector<Vec2> v) {
  return [v = std::move(v)](Vec2 p) {
    float d = (p - v[0]).dot(p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      Vec2 e = v[j] - v[i], w = p - v[i];
      Vec2 b = w - e * math::clamp01(w.dot(e) / e.dot(e));
      d = std::min(d, b.dot(b));
      bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      // Flips the sign for each edge that a horizontal ray from p crosses, so an odd count means
      // inside and the winding direction does not matter.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

Shape ring(Vec2 c, float r, float halfWidth) {
  return [=](Vec2 p) { return std::abs(Vec2::distance(p, c) - r) - halfWidth; };
}

Shape star(Vec2 c, float outer, float inner, int points, float degrees) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate every 180 / points degrees, 36 for five points. At 0 degrees the
    // +90 and the subtracted sine put the first tip at c.y - outer.
    float a = (degrees + 90 + static_cast<float>(i) * 180.f / static_cast<float>(points)) * math::kDegToRad;
    float r = (i % 2 == 0) ? outer : inner;
    v.push_back({c.x + std::cos(a) * r, c.y - std::sin(a) * r});
  }
  return polygon(std::move(v));
}

Shape heart(Vec2 c, float size) {
  std::vector<Vec2> v;
  for (int i = 0; i < 96; ++i) {
    float t = static_cast<float>(i * 2) * math::kPi / 96;
    float x = 16 * std::pow(std::sin(t), 3.f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    v.push_back({c.x + x * size / 34.f, c.y - (y + 2) * size / 34.f});
  }
  return polygon(std::move(v));
}

Shape unite(Shape a, Shape b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Shape subtract(Shape a, Shape b) {
  // Negating b swaps its inside and outside. Outside the result, max() may give less than the true
  // distance, which affects wide soft edges and inflate().
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Shape intersect(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
Shape inflate(Shape a, float px) {
  return [=](Vec2 p) { return a(p) - px; };
}
Shape halfPlane(Vec2 o, Vec2 n) {
  // Unit length makes the dot product a distance in pixels.
  Vec2 u = n.normalized();
  return [=](Vec2 p) { return -(p - o).dot(u); };
}

}  // namespace shape

namespace paint {

Paint solid(Color c) {
  return [=](Vec2) { return c; };
}

Paint linear(Vec2 a, Color ca, Vec2 b, Color cb) {
  Vec2 d = b - a;
  // When a equals b the floor avoids dividing by zero and the paint is ca everywhere.
  float len2 = std::max(1e-9f, d.dot(d));
  return [=](Vec2 p) { return math::lerp(ca, cb, math::clamp01((p - a).dot(d) / len2)); };
}

Paint radial(Vec2 c, float r, Color inner, Color mid, Color outer) {
  return [=](Vec2 p) {
    float t = math::clamp01(Vec2::distance(p, c) / r);
    // Easing each half separately flattens the gradient at mid, so no ring shows there.
    return t < 0.5f ? math::lerp(inner, mid, smooth(0, 0.5f, t)) : math::lerp(mid, outer, smooth(0.5f, 1, t));
  };
}

Paint radial(Vec2 c, float r, Color inner, Color outer) {
  return [=](Vec2 p) { return math::lerp(inner, outer, math::clamp01(Vec2::distance(p, c) / r)); };
}

}  // namespace paint

Color lighten(Color c, float t) { return {math::lerp(c.r, 1, t), math::lerp(c.g, 1, t), math::lerp(c.b, 1, t), c.a}; }
Color darken(Color c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }

Color hsv(float h, float s, float v, float a) {
  // The second fmod wraps negative hues: -30 becomes 330, then 5.5, which is sector 5 with f =
  // 0.5. With s = v = 1 that gives {1, 0, 0.5}.
  h = std::fmod(std::fmod(h, 360.f) + 360.f, 360.f) / 60.f;
  int i = static_cast<int>(h);
  float f = h - static_cast<float>(i), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, a};
    case 1: return {q, v, p, a};
    case 2: return {p, v, t, a};
    case 3: return {p, q, v, a};
    case 4: return {t, p, v, a};
    default: return {v, p, q, a};
  }
}

Painter::Painter(int width, int height)
    : w_(width), h_(height), px_(static_cast<size_t>(width) * height, Color::clear()) {}

void Painter::fill(const Shape& s, const Paint& paint, float softPx, float opacity) {
  fillWithin({0, 0, static_cast<float>(w_), static_cast<float>(h_)}, s, paint, softPx, opacity);
}

void Painter::fillWithin(RectF area, const Shape& s, const Paint& paint, float softPx, float opacity) {
  const float soft = std::max(1.f, softPx);
  // Pixel centres x + 0.5 inside [area.x, area.x + area.w], clamped to the picture.
  const auto first = [](float from, int size) {
    // Clamped while still float, because converting an out-of-range float to int is undefined.
    return static_cast<int>(std::clamp(std::ceil(from - 0.5f), 0.f, static_cast<float>(size)));
  };
  const auto end = [](float to, int size) {
    return static_cast<int>(std::clamp(std::floor(to - 0.5f) + 1, 0.f, static_cast<float>(size)));
  };
  // The end is exclusive: x = 2, w = 3 visits pixels 2, 3 and 4. An area outside the picture gives
  // an empty range.
  const int x0 = first(area.x, w_), x1 = end(area.x + area.w, w_);
  const int y0 = first(area.y, h_), y1 = end(area.y + area.h, h_);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      float d = s(p);
      if (d >= soft * 0.5f) continue;
      // Both ramps give 0.5 at d = 0, so a larger softPx blurs the edge without moving it.
      float cov = soft <= 1.f ? math::clamp01(0.5f - d) : 1 - smooth(-soft * 0.5f, soft * 0.5f, d);
      cov *= opacity;
      if (cov <= 0) continue;
      Color src = paint(p);
      float sa = src.a * cov;
      Color& dst = px_[static_cast<size_t>(y) * w_ + x];
      float oa = sa + dst.a * (1 - sa);
      if (oa <= 0) continue;
      // Dividing by oa keeps colour independent of alpha: half-transparent red over an empty pixel
      // stays full red with alpha 0.5.
      auto mix = [&](float sc, float dc) { return (sc * sa + dc * dst.a * (1 - sa)) / oa; };
      dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), oa};
    }
}

void Painter::shadow(const Shape& s, Vec2 offset, float softPx, float opacity) {
  // Sampling at p - offset moves the shape by +offset. Capturing by reference works because fill()
  // finishes before this returns.
  fill([&](Vec2 p) { return s(p - offset); }, Color(0.05f, 0.03f, 0.1f, 1), softPx, opacity);
}

Image Painter::toImage() const {
  Image img(w_, h_);
  for (std::size_t i = 0; i < px_.size(); ++i) img.pixels[i] = Image::pack(px_[i]);
  return img;
}

}  // namespace engine::art
