#pragma once
// A curve through waypoints, sampled by normalised progress. Pure math.
//
// Catmull-Rom (uniform) passes through every waypoint; the end tangents come
// from mirrored end points, so two waypoints make a straight line and three
// make one smooth bend through the middle one. Linear joins the waypoints
// with straight segments. `resolution` is the number of samples per segment
// used to measure length (default 10); it sets how even the constant-speed
// motion is, not where the curve goes.
#include <vector>

#include "engine/math/Vec.h"

namespace engine::tween {

enum class PathType { CatmullRom, Linear };

class Path {
 public:
  Path() = default;
  /// At least one point; fewer than two make a path that stays on its point.
  explicit Path(std::vector<Vec3> points, PathType type = PathType::CatmullRom, int resolution = 10);

  /// Point at progress t in [0, 1] (clamped). With `constantSpeed` equal steps
  /// of t cover equal lengths; otherwise each segment gets time in proportion
  /// to its length and moves along its own curve parameter inside it.
  Vec3 evaluate(float t, bool constantSpeed = true) const;
  /// Point on segment `segment` (between waypoints segment and segment + 1) at
  /// curve parameter u in [0, 1].
  Vec3 segmentPoint(int segment, float u) const;
  /// Length measured at the path's resolution (exact for Linear).
  float length() const { return total_; }
  int segmentCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
  const std::vector<Vec3>& points() const { return points_; }
  PathType type() const { return type_; }
  int resolution() const { return resolution_; }

 private:
  std::vector<Vec3> points_;
  PathType type_ = PathType::CatmullRom;
  int resolution_ = 10;
  std::vector<float> cumulative_;    // length from the start at each sample
  std::vector<float> segmentStart_;  // length at each waypoint
  float total_ = 0;
};

}  // namespace engine::tween
