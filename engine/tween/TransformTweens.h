#pragma once
// Tweens of an engine::Transform: moves, jumps, rotations, scales and paths.
//
// Each is bound to the transform's GameObject: destroying the object kills
// the tween silently, and killTweensOf(object or transform) finds it. World
// forms read and write world values (through the parents); local forms the
// transform's own fields. Start values are read when the tween starts.
// Default ease: kDefaultEase (OutQuad); single-axis moves leave the other
// axes free, so an x move and a y move can run together.
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Vec.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

enum class Space { World, Local };

/// How an absolute rotation target is reached.
enum class RotateMode {
  Shortest,   ///< the short way round (at most 180 degrees)
  Beyond360,  ///< literally from the current angle to the given one (0 → 720 spins twice)
};

// ---- position -------------------------------------------------------------
Tween moveTo(Transform& tr, Vec3 world, float seconds);
/// World move by `delta` from where it stands at the start.
Tween moveBy(Transform& tr, Vec3 delta, float seconds);
Tween moveX(Transform& tr, float worldX, float seconds);
Tween moveY(Transform& tr, float worldY, float seconds);
Tween localMoveTo(Transform& tr, Vec3 local, float seconds);
Tween localMoveBy(Transform& tr, Vec3 delta, float seconds);
Tween localMoveX(Transform& tr, float localX, float seconds);
Tween localMoveY(Transform& tr, float localY, float seconds);

/// Moves to `world` while hopping `jumps` times; `power` is the height of
/// each hop above the straight line (world units).
Tween jumpTo(Transform& tr, Vec3 world, float power, int jumps, float seconds);
/// Same in local space (power in local units).
Tween localJumpTo(Transform& tr, Vec3 local, float power, int jumps, float seconds);

// ---- rotation (z, degrees, counter-clockwise) ------------------------------
Tween rotateTo(Transform& tr, float worldDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
Tween localRotateTo(Transform& tr, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
/// Local rotation by the full `deltaDegrees`, beyond 360 too (720: two turns).
Tween rotateBy(Transform& tr, float deltaDegrees, float seconds);

// ---- scale (local) -----------------------------------------------------------
/// All three axes to `uniform`.
Tween scaleTo(Transform& tr, float uniform, float seconds);
Tween scaleTo(Transform& tr, Vec3 scale, float seconds);
Tween scaleX(Transform& tr, float x, float seconds);
Tween scaleY(Transform& tr, float y, float seconds);

// ---- paths -----------------------------------------------------------------
struct PathOptions {
  PathType type = PathType::CatmullRom;
  Space space = Space::World;
  int resolution = 10;        ///< samples per segment
  bool constantSpeed = true;  ///< equal time, equal distance
  /// Turns z to face the point this much progress ahead (0.01 = 1 % of the
  /// path); at the end it faces the way it came. 0: no turning.
  float lookAhead = 0;
  /// Added to the facing angle; 0 points the object's +x along the path, -90 its +y.
  float orientationOffsetDegrees = 0;
};

/// Follows `waypoints` from the position at the start (added in front unless
/// the first waypoint is already there), over `seconds`.
Tween pathTo(Transform& tr, std::vector<Vec3> waypoints, float seconds, PathOptions options = {});
/// Same at `unitsPerSecond`; the length is measured from the position at
/// this call, so the duration is fixed here.
Tween pathAtSpeed(Transform& tr, std::vector<Vec3> waypoints, float unitsPerSecond, PathOptions options = {});

}  // namespace engine::tween
