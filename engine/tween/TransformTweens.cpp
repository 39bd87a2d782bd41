/*
 * Builds tweens that drive a Transform. Each function pairs a getter with a setter, puts them into
 * a lerp, jump or path node, and ends in bound(), which ties the node to its object and launches
 * it. The lambdas hold a plain Transform pointer and keep nothing alive, so a new tween should go
 * through bound() to get the object's alive token as its guard.
 */
#include "engine/tween/TransformTweens.h"

#include <cassert>
#include <memory>

#include "engine/core/GameObject.h"

namespace engine::tween {

namespace {

// Guard and target are set before the launch, since the node is moved away there. Any other node
// setting must be made before calling this.
Tween bound(Transform& tr, std::shared_ptr<detail::Node> node) {
  node->guard = tr.gameObject().aliveToken();
  node->target = TweenTarget(tr);
  // The object's own runtime plays it, whichever runtime is current.
  return detail::launch(std::move(node), &tr.gameObject().runtime().service<TweenManager>());
}

// With `relative` set, `end` is a change from the start value instead of a destination. Callers
// that pass lambdas must name T, because it cannot be deduced from a lambda through std::function.
template <class T>
Tween lerp(Transform& tr, std::function<T()> get, std::function<void(T)> set, T end, float seconds,
           bool relative = false) {
  return bound(tr, std::make_shared<detail::LerpNode<T>>(std::move(get), std::move(set), end, seconds, relative));
}

std::function<Vec3()> worldGet(Transform* t) {
  return [t] { return t->position(); };
}
std::function<void(Vec3)> worldSet(Transform* t) {
  return [t](Vec3 p) { t->setPosition(p); };
}
std::function<Vec3()> localGet(Transform* t) {
  return [t] { return t->localPosition; };
}
std::function<void(Vec3)> localSet(Transform* t) {
  return [t](Vec3 p) { t->localPosition = p; };
}

// Builds its node itself instead of using lerp(), because shortestAngle has to be set before
// bound() launches it. The angle is a destination, not a change.
Tween rotation(Transform& tr, std::function<float()> get, std::function<void(float)> set, float degrees, float seconds,
               RotateMode mode) {
  auto node = std::make_shared<detail::LerpNode<float>>(std::move(get), std::move(set), degrees, seconds, false);
  node->shortestAngle = mode == RotateMode::Shortest;
  return bound(tr, std::move(node));
}

Tween path(Transform& tr, std::vector<Vec3> waypoints, float seconds, const PathOptions& o) {
  Transform* t = &tr;
  const bool world = o.space == Space::World;
  // Stays empty when lookAhead is 0 or less, so the node gets no way to write an angle and the
  // object's rotation is left alone.
  std::function<void(float)> setAngle;
  if (o.lookAhead > 0) {
    if (world)
      setAngle = [t](float deg) { t->setRotationZ(deg); };
    else
      setAngle = [t](float deg) { t->localEulerAngles.z = deg; };
  }
  detail::PathNode::Settings s{.type = o.type,
                               .resolution = o.resolution,
                               .constantSpeed = o.constantSpeed,
                               .lookAhead = o.lookAhead,
                               .orientationOffsetDegrees = o.orientationOffsetDegrees};
  // Position and angle use the same space: both go through the world accessors or both through the
  // local fields.
  return bound(tr,
               std::make_shared<detail::PathNode>(world ? worldGet(t) : localGet(t), world ? worldSet(t) : localSet(t),
                                                  std::move(setAngle), std::move(waypoints), s, seconds));
}

}  // namespace

Tween moveTo(Transform& tr, Vec3 world, float seconds) {
  return lerp<Vec3>(tr, worldGet(&tr), worldSet(&tr), world, seconds);
}
// The trailing true makes `delta` a change: from x = 2, a delta of 3 ends at 5.
Tween moveBy(Transform& tr, Vec3 delta, float seconds) {
  return lerp<Vec3>(tr, worldGet(&tr), worldSet(&tr), delta, seconds, true);
}
Tween moveX(Transform& tr, float worldX, float seconds) {
  Transform* t = &tr;
  return lerp<float>(
      tr, [t] { return t->position().x; },
      [t](float x) {
        // The position is read again on every write, so changes made to y and z since the last one
        // survive. A moveY on the same object can therefore run alongside.
        Vec3 p = t->position();
        p.x = x;
        t->setPosition(p);
      },
      worldX, seconds);
}
Tween moveY(Transform& tr, float worldY, float seconds) {
  Transform* t = &tr;
  return lerp<float>(
      tr, [t] { return t->position().y; },
      [t](float y) {
        // As in moveX, only one axis of the freshly read position is replaced.
        Vec3 p = t->position();
        p.y = y;
        t->setPosition(p);
      },
      worldY, seconds);
}
Tween localMoveTo(Transform& tr, Vec3 local, float seconds) {
  return lerp<Vec3>(tr, localGet(&tr), localSet(&tr), local, seconds);
}
Tween localMoveBy(Transform& tr, Vec3 delta, float seconds) {
  return lerp<Vec3>(tr, localGet(&tr), localSet(&tr), delta, seconds, true);
}
// Writes the single component directly, so the other local axes need no reading back.
Tween localMoveX(Transform& tr, float localX, float seconds) {
  Transform* t = &tr;
  return lerp<float>(
      tr, [t] { return t->localPosition.x; }, [t](float x) { t->localPosition.x = x; }, localX, seconds);
}
Tween localMoveY(Transform& tr, float localY, float seconds) {
  Transform* t = &tr;
  return lerp<float>(
      tr, [t] { return t->localPosition.y; }, [t](float y) { t->localPosition.y = y; }, localY, seconds);
}

// `power` and `jumps` go to the node unchecked; the world accessors make `world` a world position.
Tween jumpTo(Transform& tr, Vec3 world, float power, int jumps, float seconds) {
  return bound(tr, std::make_shared<detail::JumpNode>(worldGet(&tr), worldSet(&tr), world, power, jumps, seconds));
}
// Same node as jumpTo, but fed by the local position, so the target is relative to the parent.
Tween localJumpTo(Transform& tr, Vec3 local, float power, int jumps, float seconds) {
  return bound(tr, std::make_shared<detail::JumpNode>(localGet(&tr), localSet(&tr), local, power, jumps, seconds));
}

// Reads and writes the world angle, so a parent's rotation is accounted for, unlike in
// localRotateTo.
Tween rotateTo(Transform& tr, float worldDegrees, float seconds, RotateMode mode) {
  Transform* t = &tr;
  return rotation(
      tr, [t] { return t->rotationZ(); }, [t](float d) { t->setRotationZ(d); }, worldDegrees, seconds, mode);
}
Tween localRotateTo(Transform& tr, float degrees, float seconds, RotateMode mode) {
  Transform* t = &tr;
  return rotation(
      tr, [t] { return t->localEulerAngles.z; }, [t](float d) { t->localEulerAngles.z = d; }, degrees, seconds, mode);
}
// Turns the local z angle, although rotateTo works on the world one. It goes through lerp() as a
// relative change and takes no RotateMode.
Tween rotateBy(Transform& tr, float deltaDegrees, float seconds) {
  Transform* t = &tr;
  return lerp<float>(
      tr, [t] { return t->localEulerAngles.z; }, [t](float d) { t->localEulerAngles.z = d; }, deltaDegrees, seconds,
      true);
}

// Sets z along with x and y, so a different z scale does not survive this overload.
Tween scaleTo(Transform& tr, float uniform, float seconds) {
  return scaleTo(tr, Vec3{uniform, uniform, uniform}, seconds);
}
Tween scaleTo(Transform& tr, Vec3 scale, float seconds) {
  Transform* t = &tr;
  return lerp<Vec3>(
      tr, [t] { return t->localScale; }, [t](Vec3 s) { t->localScale = s; }, scale, seconds);
}
// Touches x only and can be combined with scaleY.
Tween scaleX(Transform& tr, float x, float seconds) {
  Transform* t = &tr;
  return lerp<float>(
      tr, [t] { return t->localScale.x; }, [t](float v) { t->localScale.x = v; }, x, seconds);
}
Tween scaleY(Transform& tr, float y, float seconds) {
  Transform* t = &tr;
  return lerp<float>(
      tr, [t] { return t->localScale.y; }, [t](float v) { t->localScale.y = v; }, y, seconds);
}

Tween pathTo(Transform& tr, std::vector<Vec3> waypoints, float seconds, PathOptions options) {
  assert(!waypoints.empty() && "a path needs at least one waypoint");
  return path(tr, std::move(waypoints), seconds, options);
}

// The duration is fixed at the call, from the length between the object's present position and the
// last waypoint. A path measuring 12 units at 4 units per second takes 3 s. If the object moves
// before the tween starts, that duration is not worked out again.
Tween pathAtSpeed(Transform& tr, std::vector<Vec3> waypoints, float unitsPerSecond, PathOptions options) {
  assert(!waypoints.empty() && unitsPerSecond > 0);
  const Vec3 start = options.space == Space::World ? tr.position() : tr.localPosition;
  // Measured with the same type and resolution that path() passes on, in the same space as the
  // waypoints. The waypoints are still needed below, so they are moved only in the last line.
  Path measured(detail::PathNode::withStart(start, waypoints), options.type, options.resolution);
  // Without asserts, a speed of 0 or less gives a zero duration instead of a division by zero or a
  // negative time.
  const float seconds = unitsPerSecond > 0 ? measured.length() / unitsPerSecond : 0.f;
  return path(tr, std::move(waypoints), seconds, options);
}

}  // namespace engine::tween
