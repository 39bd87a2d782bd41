#pragma once
// A small anti-aliased vector painter for art made in code.
//
// Shapes are signed distance functions in pixels (negative inside); a fill
// covers each pixel by how far its centre is inside, so edges are smooth at
// any size. Paints give the colour at a point. Layers composite "over" in
// straight alpha, in float precision, and toImage() quantises once.
#include <functional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Image.h"

namespace engine::art {

using Shape = std::function<float(Vec2)>;
using Paint = std::function<Color(Vec2)>;

namespace shape {
Shape circle(Vec2 c, float r);
/// Axis-aligned ellipse rotated by `degrees` about its centre.
Shape ellipse(Vec2 c, Vec2 radii, float degrees = 0);
Shape roundRect(RectF r, float radius);
/// Rounded rectangle of half extents `half` centred at `c`, rotated.
Shape box(Vec2 c, Vec2 half, float radius, float degrees = 0);
/// Capsule around the segment a-b.
Shape segment(Vec2 a, Vec2 b, float halfWidth);
/// Thick open polyline.
Shape polyline(std::vector<Vec2> pts, float halfWidth);
Shape polygon(std::vector<Vec2> pts);
Shape ring(Vec2 c, float r, float halfWidth);
Shape star(Vec2 c, float outer, float inner, int points, float degrees = 0);
Shape heart(Vec2 c, float size);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
/// Grows (positive) or shrinks the shape by `px`.
Shape inflate(Shape a, float px);
/// Half-plane of points on the side of `normal` from `p` (inside = positive side).
Shape halfPlane(Vec2 p, Vec2 normal);
}  // namespace shape

namespace paint {
Paint solid(Color c);
Paint linear(Vec2 a, Color ca, Vec2 b, Color cb);
/// Three stops: inner at `c`, mid at half radius, outer at `r` and beyond.
Paint radial(Vec2 c, float r, Color inner, Color mid, Color outer);
Paint radial(Vec2 c, float r, Color inner, Color outer);
}  // namespace paint

/// Colour helpers.
Color lighten(Color c, float t);
Color darken(Color c, float t);
Color hsv(float hueDegrees, float s, float v, float a = 1);

class Painter {
 public:
  Painter(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }

  /// Composites `paint` where `s` covers; `softPx` widens the edge (soft
  /// shadows, glows); `opacity` scales the coverage.
  void fill(const Shape& s, const Paint& paint, float softPx = 1, float opacity = 1);
  void fill(const Shape& s, Color c, float softPx = 1, float opacity = 1) { fill(s, paint::solid(c), softPx, opacity); }
  /// The same, visiting only the pixels whose centres lie in `area` (the shape
  /// is cut at its edges): a small shape on a big picture costs its own size.
  void fillWithin(RectF area, const Shape& s, const Paint& paint, float softPx = 1, float opacity = 1);
  void fillWithin(RectF area, const Shape& s, Color c, float softPx = 1, float opacity = 1) {
    fillWithin(area, s, paint::solid(c), softPx, opacity);
  }
  /// Soft drop shadow of `s` offset by `offset`.
  void shadow(const Shape& s, Vec2 offset, float softPx, float opacity);

  Image toImage() const;

 private:
  int w_, h_;
  std::vector<Color> px_;
};

}  // namespace engine::art
