#pragma once
// Position along a path of points at a fraction of its run, at constant speed
// over the polyline. Stands in for the tween library's path moves.
#include <vector>

#include "engine/math/Vec.h"

struct PathMotion {
  std::vector<engine::Vec3> points;
  float durationSeconds = 0;
  float elapsedSeconds = 0;

  bool running() const { return !points.empty(); }
  /// Advances by `dt`; answers the new position and clears the path at the end.
  engine::Vec3 advance(float dt, bool* finished) {
    elapsedSeconds += dt;
    const float t = durationSeconds > 0 ? std::min(elapsedSeconds / durationSeconds, 1.f) : 1.f;
    const engine::Vec3 at = pointAt(points, t);
    *finished = t >= 1.f;
    if (*finished) points.clear();
    return at;
  }
  static engine::Vec3 pointAt(const std::vector<engine::Vec3>& pts, float t) {
    if (pts.empty()) return {};
    float total = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) total += engine::Vec3::distance(pts[i - 1], pts[i]);
    float want = t * total;
    for (std::size_t i = 1; i < pts.size(); ++i) {
      const float seg = engine::Vec3::distance(pts[i - 1], pts[i]);
      if (want <= seg && seg > 0) return engine::math::lerp(pts[i - 1], pts[i], want / seg);
      want -= seg;
    }
    return pts.back();
  }
};
