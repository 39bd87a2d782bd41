/*
 * Measures a waypoint curve once, in the constructor, and then answers position queries from the
 * two length tables built there. evaluate() turns progress into a distance, finds its place in one
 * of the tables by binary search and lets segmentPoint() compute the point.
 */
#include "engine/tween/Path.h"

#include <algorithm>
#include <cassert>

namespace engine::tween {

// Resolution is at least 1 because evaluate() divides by it. One sample per segment measures a
// straight line exactly.
Path::Path(std::vector<Vec3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::max(1, resolution)) {
  assert(!points_.empty() && "a path needs at least one point");
  if (type_ == PathType::Linear) resolution_ = 1;
  const int segs = segmentCount();
  // Both tables start with 0, so entry i + 1 minus entry i is the length of piece i.
  cumulative_.assign(1, 0.f);
  segmentStart_.assign(1, 0.f);
  Vec3 prev = points_.empty() ? Vec3{} : points_.front();
  float acc = 0;
  for (int s = 0; s < segs; ++s) {
    for (int k = 1; k <= resolution_; ++k) {
      Vec3 p = segmentPoint(s, static_cast<float>(k) / static_cast<float>(resolution_));
      acc += Vec3::distance(prev, p);
      cumulative_.push_back(acc);
      prev = p;
    }
    segmentStart_.push_back(acc);
  }
  total_ = acc;
}

Vec3 Path::segmentPoint(int s, float u) const {
  const int n = static_cast<int>(points_.size());
  if (n == 0) return {};
  if (n == 1) return points_[0];
  s = std::clamp(s, 0, n - 2);
  const Vec3 p1 = points_[s], p2 = points_[s + 1];
  if (type_ == PathType::Linear) return math::lerp(p1, p2, u);
  // An end segment lacks a neighbour, so one is mirrored: points 0 and 10 get -10 and 20, which
  // reduces the cubic to 10 * u.
  const Vec3 p0 = s > 0 ? points_[s - 1] : p1 * 2.f - p2;
  const Vec3 p3 = s + 2 < n ? points_[s + 2] : p2 * 2.f - p1;
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
          (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
         0.5f;
}

Vec3 Path::evaluate(float t, bool constantSpeed) const {
  const int segs = segmentCount();
  if (segs == 0) return points_.empty() ? Vec3{} : points_[0];
  t = math::clamp01(t);
  if (t >= 1) return points_.back();
  if (total_ <= 0) return points_[0];
  const float target = t * total_;
  if (!constantSpeed) {
    // Segment by length share, then the curve's own parameter inside it.
    auto it = std::upper_bound(segmentStart_.begin(), segmentStart_.end(), target);
    // With segments 3 and 1 long, t = 0.8 gives target 3.2, so s = 1 and u = 0.2.
    int s = std::clamp(static_cast<int>(it - segmentStart_.begin()) - 1, 0, segs - 1);
    float len = segmentStart_[s + 1] - segmentStart_[s];
    float u = len > 0 ? (target - segmentStart_[s]) / len : 0.f;
    return segmentPoint(s, u);
  }
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), target);
  // The upper clamp keeps j + 1 inside the table when rounding puts target at the full length.
  int j = std::clamp(static_cast<int>(it - cumulative_.begin()) - 1, 0, static_cast<int>(cumulative_.size()) - 2);
  float len = cumulative_[j + 1] - cumulative_[j];
  float frac = len > 0 ? (target - cumulative_[j]) / len : 0.f;
  // At resolution 10, j = 13 with frac 0.5 is segment 1 at u = 0.35.
  int s = j / resolution_;
  float u = (static_cast<float>(j % resolution_) + frac) / static_cast<float>(resolution_);
  return segmentPoint(s, u);
}

}  // namespace engine::tween
