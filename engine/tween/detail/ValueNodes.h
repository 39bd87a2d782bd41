/*
 * Animates a value by writing computed results through a caller-supplied setter. Each node reads
 * its starting value through the getter in capture(), and render() then maps the progress t to a
 * value from that stored state, so a render without a capture would work from default values.
 * render() does not read the getter again, so a change made to the value from elsewhere is
 * overwritten by the next render. LerpNode moves along a straight line, JumpNode adds hops in y,
 * and PathNode samples a Path and can also drive an angle.
 */
#pragma once
// Internal: nodes that drive a value through a getter and a setter.
#include <cmath>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/tween/Path.h"
#include "engine/tween/detail/Node.h"

namespace engine::tween::detail {

// Value arithmetic for the tweenable types.
inline float scaled(float v, float s) { return v * s; }
inline Vec2 scaled(Vec2 v, float s) { return v * s; }
inline Vec3 scaled(Vec3 v, float s) { return v * s; }
inline Color scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
inline float plus(float a, float b) { return a + b; }
inline Vec2 plus(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 plus(Vec3 a, Vec3 b) { return a + b; }
inline Color plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float minus(float a, float b) { return a - b; }
inline Vec2 minus(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 minus(Vec3 a, Vec3 b) { return a - b; }
inline Color minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

template <class T>
concept Tweenable =
    std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

/// Angle difference wrapped into (-180, 180].
inline float shortestDelta(float fromDeg, float toDeg) {
  // fmod keeps the sign of its first argument, so d lies strictly between -360 and 360 and one
  // correction is enough. From 350 to 10, d is -340 and becomes 20; from 180 to 0, d is -180 and
  // becomes 180.
  float d = std::fmod(toDeg - fromDeg, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

/// start → end (or start → start + by) along the eased progress.
template <Tweenable T>
class LerpNode final : public Node {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  LerpNode(Getter get, Setter set, T endOrBy, double seconds, bool relative)
      : get_(std::move(get)), set_(std::move(set)), end_(endOrBy), seconds_(seconds), relative_(relative) {}

  double loopDuration() const override { return seconds_; }
  // Shifts add up, and each one moves later renders by a further whole change_.
  void shiftIncrement(int n) override { shift_ += n; }
  /// Floats only: rotate the short way round (angles in degrees).
  bool shortestAngle = false;

 protected:
  void capture() override {
    start_ = get_();
    // In relative mode end_ holds the offset to add, not a target.
    change_ = relative_ ? end_ : minus(end_, start_);
    // shortestDelta takes floats, so this branch must be discarded at compile time for vectors and
    // colours. A relative amount keeps its full turns, such as 720 degrees.
    if constexpr (std::is_same_v<T, float>)
      if (shortestAngle && !relative_) change_ = shortestDelta(start_, end_);
    // With shortestAngle this can differ from end_ by a full turn: from 350 to 10 the change is 20
    // and the final value 370.
    finalValue_ = plus(start_, change_);
  }
  void render(float t, double, int loopIndex) override {
    // Completed steps continue the line beyond the first pass. With start 0, change 10, loop index
    // 2 and t 0.5 in an incremental loop, the result is 0 + 10 * 2.5 = 25.
    const int steps = shift_ + (loopType == LoopType::Incremental ? loopIndex : 0);
    // The exact ends of the unshifted pass use the stored values. Since t is not clamped, easing
    // that overshoots extrapolates along the same line.
    if (steps == 0 && t == 1.f)
      set_(finalValue_);
    else if (steps == 0 && t == 0.f)
      set_(start_);
    else
      set_(plus(start_, scaled(change_, static_cast<float>(steps) + t)));
  }

 private:
  Getter get_;
  Setter set_;
  T end_;
  T start_{}, change_{}, finalValue_{};
  double seconds_;
  bool relative_;
  int shift_ = 0;
};

/// Moves to `end` while hopping `jumps` times, `power` units high at the top.
class JumpNode final : public Node {
 public:
  // A jump count below 1 is raised to 1, so there is at least one hop.
  JumpNode(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float power, int jumps, double seconds)
      : get_(std::move(get)),
        set_(std::move(set)),
        end_(end),
        power_(power),
        jumps_(jumps < 1 ? 1 : jumps),
        seconds_(seconds) {}
  double loopDuration() const override { return seconds_; }

 protected:
  void capture() override { start_ = get_(); }
  void render(float t, double, int) override {
    // Progress at or past 1 writes end_ itself, so overshoot is held at the target.
    if (t >= 1.f) {
      set_(end_);
      return;
    }
    Vec3 p = math::lerp(start_, end_, t);
    float f = t * static_cast<float>(jumps_);
    // The whole part of f counts finished hops and frac is the position within the current one.
    float frac = f - std::floor(f);
    // The parabola 4 * frac * (1 - frac) is 0 at both ends of a hop and 1 in the middle. With two
    // jumps, t = 0.25 gives frac 0.5 and the full power, while t = 0.5 gives frac 0 and a landing.
    p.y += power_ * 4.f * frac * (1.f - frac);
    set_(p);
  }

 private:
  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  Vec3 end_, start_{};
  float power_;
  int jumps_;
  double seconds_;
};

/// Follows a Path that starts at the value read at the first start.
class PathNode final : public Node {
 public:
  struct Settings {
    PathType type = PathType::CatmullRom;
    int resolution = 10;
    bool constantSpeed = true;
    float lookAhead = 0;  ///< progress ahead (0.01 = 1 %); 0: no turning
    float orientationOffsetDegrees = 0;
  };

  PathNode(std::function<Vec3()> get, std::function<void(Vec3)> set, std::function<void(float)> setAngle,
           std::vector<Vec3> waypoints, Settings settings, double seconds)
      : get_(std::move(get)),
        set_(std::move(set)),
        setAngle_(std::move(setAngle)),
        waypoints_(std::move(waypoints)),
        s_(settings),
        seconds_(seconds) {}
  double loopDuration() const override { return seconds_; }

  /// The waypoints with the start point in front, unless the first waypoint already is it.
  static std::vector<Vec3> withStart(Vec3 start, const std::vector<Vec3>& waypoints) {
    std::vector<Vec3> pts;
    pts.reserve(waypoints.size() + 1);
    // The empty test must come first because front() needs an element. With no waypoints, the
    // result is the start point alone.
    if (waypoints.empty() || Vec3::distance(start, waypoints.front()) > 1e-5f) pts.push_back(start);
    pts.insert(pts.end(), waypoints.begin(), waypoints.end());
    return pts;
  }
  const Path& path() const { return path_; }

 protected:
  // The path depends on the value read here, so each capture rebuilds it.
  void capture() override { path_ = Path(withStart(get_(), waypoints_), s_.type, s_.resolution); }
  void render(float t, double, int) override {
    const Vec3 p = path_.evaluate(t, s_.constantSpeed);
    set_(p);
    // Without look-ahead or an angle setter the node just moves; calling an empty std::function
    // would throw.
    if (s_.lookAhead <= 0 || !setAngle_) return;
    Vec2 dir = (path_.evaluate(t + s_.lookAhead, s_.constantSpeed) - p).xy();
    // If the point ahead coincides with p, the heading runs from the point behind to p, which
    // keeps the direction of travel.
    if (dir.length() < 1e-6f) dir = (p - path_.evaluate(t - s_.lookAhead, s_.constantSpeed)).xy();
    // With no usable direction either way, the last angle stays in place.
    if (dir.length() < 1e-6f) return;
    // The angle is measured from the +x axis towards +y, so a heading of (0, 1) gives 90 degrees
    // plus the offset.
    setAngle_(std::atan2(dir.y, dir.x) * math::kRadToDeg + s_.orientationOffsetDegrees);
  }

 private:
  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  std::function<void(float)> setAngle_;
  std::vector<Vec3> waypoints_;
  Settings s_;
  Path path_;
  double seconds_;
};

}  // namespace engine::tween::detail
