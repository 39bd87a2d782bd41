/*
 * Turns a list of points into a ribbon of triangles in screen space. draw() places the points in
 * the world, finds a sideways offset for each, then joins neighbouring points with quads and
 * submits them as one item.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void LineRenderer::draw(DrawContext& ctx) {
  // The normals below need at least one segment, hence two points.
  if (!ctx.camera || points.size() < 2 || width <= 0) return;
  std::vector<Vec2> pts;
  pts.reserve(points.size() + 1);
  Affine2 m = transform().localToWorld();
  for (const Vec3& p : points) pts.push_back(useWorldSpace ? p.xy() : m.apply(p.xy()));
  if (loop) pts.push_back(pts.front());
  const std::size_t n = pts.size();
  const float half = width * 0.5f;
  // Offset of each point: the mitre of its neighbouring segment normals,
  // limited so sharp turns do not spike.
  std::vector<Vec2> off(n);
  auto normal = [&](std::size_t i) {
    Vec2 d = (pts[i + 1] - pts[i]).normalized();
    return Vec2{-d.y, d.x};
  };
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 na = i > 0 ? normal(i - 1) : normal(0);
    Vec2 nb = i + 1 < n ? normal(i) : normal(n - 2);
    // The closing point repeats the first, so both get the same mitre and the seam shuts.
    if (loop && (i == 0 || i == n - 1)) {
      na = normal(n - 2);
      nb = normal(0);
    }
    Vec2 mid = (na + nb).normalized();
    // In a full reversal the normals cancel out, so one of them is used alone.
    if (mid == Vec2{}) mid = na;
    // At a right angle, half = 2 gives 2 / 0.707 = 2.83; the 0.25 floor caps any offset at 8.
    float cosHalf = std::max(0.25f, mid.dot(na));
    off[i] = mid * (half / cosHalf);
  }
  std::vector<Vertex> tris;
  tris.reserve((n - 1) * 6);
  const Camera& cam = *ctx.camera;
  const float last = static_cast<float>(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    float t0 = static_cast<float>(i) / last, t1 = static_cast<float>(i + 1) / last;
    Color c0 = math::lerp(startColor, endColor, t0), c1 = math::lerp(startColor, endColor, t1);
    Vertex a{cam.worldToScreen(pts[i] + off[i]), c0, {t0, 0}};
    Vertex b{cam.worldToScreen(pts[i + 1] + off[i + 1]), c1, {t1, 0}};
    Vertex c{cam.worldToScreen(pts[i + 1] - off[i + 1]), c1, {t1, 1}};
    Vertex d{cam.worldToScreen(pts[i] - off[i]), c0, {t0, 1}};
    tris.insert(tris.end(), {a, b, c, a, c, d});
  }
  ctx.list.addTriangles(sortKey(), texture.get(), std::move(tris));
}

}  // namespace engine
