/*
 * Runs transform tweens (moves, jumps, turns, scaling, paths) against a runtime that the test
 * advances by hand, and compares the object's local and world values with numbers worked out
 * beforehand. The usual course is to set up the transform, create a tween, run the driver and then
 * compare. Nothing moves until the driver runs, so the order of those calls matters. Where a
 * midway position or angle is compared, linear easing mostly keeps the expected value a plain
 * fraction of the way. The last tests cover what happens to running tweens when their object is
 * destroyed or they are killed through it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/FrameDriver.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;
using namespace engine::tween;

namespace {

// The members depend on each other in declaration order: the runtime must exist before the object,
// and the object before its transform. GoogleTest builds a new fixture for each test, so no tween
// or object carries over. The aliases below only give the same fixture several suite names.
struct TransformFixture : ::testing::Test {
  engine::testing::TestRuntime t;
  Runtime& rt = t.runtime;
  GameObject& obj = rt.createObject("bubble");
  Transform& tr = obj.transform();
};

using TransformTweens = TransformFixture;

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

/// Signed difference of two angles, wrapped into [-180, 180).
float angleDiff(float a, float b) {
  // Adding 540 before the wrap and taking 180 off after it centres the result on zero: 350 against
  // 10 gives 880, then 160, then -20. fmod keeps the sign of its input, so a large negative
  // difference needs the extra turn added on the next line.
  float d = std::fmod(a - b + 540.f, 360.f);
  if (d < 0) d += 360.f;
  return d - 180.f;
}

using TransformMoves = TransformFixture;

TEST_F(TransformMoves, WorldMoveUnderARotatedScaledParentEndsOnTheWorldPoint) {
  auto& parent = rt.createObject("parent");
  parent.transform().localPosition = {5, 0, 0};
  parent.transform().localEulerAngles.z = 90;
  parent.transform().localScale = {2, 2, 1};
  obj.setParent(&parent, false);
  moveTo(tr, {1, 2, 0}, 0.5f);
  t.driver.runFor(0.6);
  expectNear(tr.position(), {1, 2, 0});
  // Turning (-4,2) by -90 gives (2,4), and halving it gives (1,2). With these numbers the local
  // and the world result happen to be equal, so both checks use the same point.
  expectNear(tr.localPosition, {1.f, 2.f, 0});  // (1,2) - (5,0) = (-4,2) → rotate -90, scale ½
}

TEST_F(TransformMoves, RelativeMovesAddToWhereTheyStart) {
  tr.localPosition = {1, 1, 0};
  localMoveBy(tr, {2, -1, 0}, 0.2f);
  t.driver.runFor(0.3);
  expectNear(tr.localPosition, {3, 0, 0});
  // Starts from the (3,0,0) the first tween left behind, so the offset of 4 on y has to end at
  // (3,4,0).
  moveBy(tr, {0, 4, 0}, 0.2f);
  t.driver.runFor(0.3);
  expectNear(tr.position(), {3, 4, 0});
}

TEST_F(TransformMoves, SingleAxisMovesLeaveTheOtherAxisFree) {
  // Both tweens run at once on one transform, so each may write only its own axis. After 0.5 s x
  // is halfway to 4 while y has already finished at -2.
  moveX(tr, 4, 1).setEase(Ease::Linear);
  moveY(tr, -2, 0.5f).setEase(Ease::Linear);
  t.driver.runFor(0.5);
  EXPECT_NEAR(tr.position().x, 2, 0.1f);
  EXPECT_FLOAT_EQ(tr.position().y, -2);
  t.driver.runFor(0.5);
  localMoveX(tr, 0, 0.1f);
  localMoveY(tr, 1, 0.1f);
  t.driver.runFor(0.2);
  expectNear(tr.localPosition, {0, 1, 0});
}

TEST_F(TransformMoves, LocalJumpHopsAndLandsOnTheTarget) {
  tr.localPosition = {0, 0, 0};
  double top = -1;
  // Two hops in one second take 0.5 s each, so the first peak comes at 0.25 s, a quarter of the
  // way to x = 4. The update callback tracks the highest y seen over the whole jump, which must
  // not pass the hop height of 1.
  localJumpTo(tr, {4, 0, 0}, 1.f, 2, 1.f).setEase(Ease::Linear).onUpdate([&] {
    top = std::max<double>(top, tr.localPosition.y);
  });
  t.driver.runFor(0.25);  // top of the first hop
  EXPECT_NEAR(tr.localPosition.x, 1, 0.1f);
  EXPECT_NEAR(tr.localPosition.y, 1, 0.05f);
  t.driver.runFor(0.25);  // between hops: on the line
  EXPECT_NEAR(tr.localPosition.y, 0, 0.15f);
  t.driver.runFor(0.6);
  expectNear(tr.localPosition, {4, 0, 0});
  EXPECT_NEAR(top, 1, 0.01);
}

// ---- rotation ------------------------------------------------------------------

struct RotationCase {
  const char* name;
  float from;
  float to;
  // When true, `to` is an amount to add and `mode` is not used; otherwise `to` is the target
  // angle.
  bool relative;
  RotateMode mode;
  float half;  // at half time, linear
  float end;
};

class TransformRotation : public TransformFixture, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(TransformRotation, TakesTheExpectedWayRound) {
  const RotationCase c = GetParam();
  tr.localEulerAngles.z = c.from;
  Tween tw = c.relative ? rotateBy(tr, c.to, 1) : localRotateTo(tr, c.to, 1, c.mode);
  tw.setEase(Ease::Linear);
  t.driver.runFor(0.5);
  // The fastest cases turn 720 degrees a second, about 12 degrees a frame at 60 frames a second,
  // so this tolerance is too narrow for them to be a whole frame off.
  EXPECT_NEAR(tr.localEulerAngles.z, c.half, 3.5f);
  t.driver.runFor(0.6);
  EXPECT_NEAR(tr.localEulerAngles.z, c.end, 1e-3f);
}

// The end angles are not wrapped into one turn, which is how the direction shows. The shortest way
// from 350 to 10 is +20, ending at 370; from 10 to 300 it is -70, ending at -60. Beyond360 takes
// the number literally, so 350 to 10 goes back 340 degrees and passes 180 at half time.
INSTANTIATE_TEST_SUITE_P(
    Tween, TransformRotation,
    ::testing::Values(RotationCase{"RelativeTwoTurns", 0, 720, true, RotateMode::Shortest, 360, 720},
                      RotationCase{"RelativeBackwards", 90, -450, true, RotateMode::Shortest, -135, -360},
                      RotationCase{"ShortestAcrossZero", 350, 10, false, RotateMode::Shortest, 360, 370},
                      RotationCase{"ShortestBackwards", 10, 300, false, RotateMode::Shortest, -25, -60},
                      RotationCase{"Beyond360Literal", 0, 720, false, RotateMode::Beyond360, 360, 720},
                      RotationCase{"Beyond360LongWay", 350, 10, false, RotateMode::Beyond360, 180, 10}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TransformTweens, WorldRotationAccountsForTheParent) {
  auto& parent = rt.createObject("parent");
  parent.transform().localEulerAngles.z = 30;
  obj.setParent(&parent, false);
  // The target is a world angle: under a parent turned by 30, the local angle has to end at 90 -
  // 30 = 60.
  rotateTo(tr, 90, 0.2f);
  t.driver.runFor(0.3);
  EXPECT_NEAR(tr.rotationZ(), 90, 1e-3f);
  EXPECT_NEAR(tr.localEulerAngles.z, 60, 1e-3f);
}

TEST_F(TransformTweens, IncrementalSpinKeepsTurning) {
  rotateBy(tr, -360, 1).setEase(Ease::Linear).setLoops(kInfiniteLoops, LoopType::Incremental);
  t.driver.runFor(3.5);
  // Three and a half loops of -360 add up to -1260, because each incremental loop goes on from
  // where the last one ended. The tolerance is just over one frame of turning.
  EXPECT_NEAR(tr.localEulerAngles.z, -1260, 7);
}

// ---- scale ---------------------------------------------------------------------

TEST_F(TransformTweens, ScalesUniformVectorAndSingleAxis) {
  // A single number scales all three axes, z included. The vector form then sets z to 0, and the
  // single-axis tweens at the end must leave that 0 alone.
  scaleTo(tr, 1.5f, 0.1f);
  t.driver.runFor(0.2);
  expectNear(tr.localScale, {1.5f, 1.5f, 1.5f});
  scaleTo(tr, Vec3{0.3f, 0.3f, 0}, 0.1f);
  t.driver.runFor(0.2);
  expectNear(tr.localScale, {0.3f, 0.3f, 0});
  scaleX(tr, 2, 0.1f);
  scaleY(tr, 3, 0.1f);
  t.driver.runFor(0.2);
  expectNear(tr.localScale, {2, 3, 0});
}

TEST_F(TransformTweens, PulseYoyoReturnsToItsScale) {
  tr.localScale = {2, 2, 1};
  scaleTo(tr, Vec3{2.2f, 2.2f, 1}, 1).setLoops(kInfiniteLoops, LoopType::Yoyo);
  // One second is the far end of the first loop and two seconds is the end of the way back, so
  // neither value depends on the easing.
  t.driver.runFor(1.0);
  expectNear(tr.localScale, {2.2f, 2.2f, 1}, 1e-3f);
  t.driver.runFor(1.0);
  expectNear(tr.localScale, {2, 2, 1}, 1e-3f);
}

// ---- paths ---------------------------------------------------------------------

using TransformPaths = TransformFixture;

TEST_F(TransformPaths, LinearPathReachesEachCornerAtItsShareOfTheTime) {
  // The object's own position is the start of the path and is not listed. From the origin both
  // legs are 2 units long, so the corner falls at half time.
  pathTo(tr, {{2, 0, 0}, {2, 2, 0}}, 1, {.type = PathType::Linear}).setEase(Ease::Linear);
  t.driver.runFor(0.5);
  expectNear(tr.position(), {2, 0, 0}, 0.05f);
  t.driver.runFor(0.6);
  expectNear(tr.position(), {2, 2, 0});
}

TEST_F(TransformPaths, CatmullRomPathStartsWhereTheObjectIsAndEndsOnTheLastPoint) {
  tr.setPosition({-1, -1, 0});
  std::vector<Vec3> seen;
  pathTo(tr, {{-1, -1, 0}, {2, -0.25f, 0}, {2, 4.35f, 0}}, 0.7f).setEase(Ease::Linear).onUpdate([&] {
    seen.push_back(tr.position());
  });
  t.driver.runFor(1);
  // Stops the test here if too few frames were recorded, since the checks below index the first
  // two entries.
  ASSERT_GE(seen.size(), 2u);
  // First frame: 1/42 of a path about 8 units long, heading right and up.
  EXPECT_LT(Vec3::distance(seen[0], {-1, -1, 0}), 0.3f);
  EXPECT_GT(seen[1].x, seen[0].x);
  expectNear(tr.position(), {2, 4.35f, 0});
}

TEST_F(TransformPaths, LocalPathMovesTheLocalPosition) {
  auto& parent = rt.createObject("parent");
  parent.transform().localPosition = {10, 0, 0};
  obj.setParent(&parent, false);
  // The waypoints are in the parent's space, so the last one, (1,1), lies at (11,1) in the world.
  pathTo(tr, {{0, 1, 0}, {1, 1, 0}}, 0.3f, {.space = Space::Local});
  t.driver.runFor(0.4);
  expectNear(tr.localPosition, {1, 1, 0});
  expectNear(tr.position(), {11, 1, 0});
}

TEST_F(TransformPaths, SpeedSetsTheDurationFromTheLength) {
  tr.setPosition({0, 0, 0});
  // The legs measure 3 and 4 units, and 7 units at 2 units a second take 3.5 s. The duration is
  // known before any frame has run.
  Tween tw = pathAtSpeed(tr, {{3, 0, 0}, {3, 4, 0}}, 2, {.type = PathType::Linear});
  EXPECT_FLOAT_EQ(tw.duration(), 3.5f);
}

struct LookCase {
  const char* name;
  std::vector<Vec3> waypoints;
  float startDeg;  // facing near the start
  float endDeg;    // facing at the end
};

class TransformLookAhead : public TransformFixture, public ::testing::WithParamInterface<LookCase> {};

TEST_P(TransformLookAhead, FacesTheWayItGoes) {
  const LookCase& c = GetParam();
  tr.setPosition({0, 0, 0});
  pathTo(tr, c.waypoints, 1, {.lookAhead = 0.01f}).setEase(Ease::Linear);
  t.driver.step();
  // Comparing through angleDiff lets 180 and -180 count as the same facing. The wide tolerance
  // leaves room for the default curve, which need not follow the straight line between the points.
  EXPECT_NEAR(angleDiff(tr.rotationZ(), c.startDeg), 0, 12) << "start " << tr.rotationZ();
  t.driver.runFor(1.1);
  EXPECT_NEAR(angleDiff(tr.rotationZ(), c.endDeg), 0, 8) << "end " << tr.rotationZ();
}

INSTANTIATE_TEST_SUITE_P(Tween, TransformLookAhead,
                         ::testing::Values(LookCase{"RightThenUpTurnsLeft", {{2, 0, 0}, {2, 2, 0}}, 0, 90},
                                           LookCase{"RightThenDownTurnsRight", {{2, 0, 0}, {2, -2, 0}}, 0, -90},
                                           LookCase{"StraightLeft", {{-3, 0, 0}}, 180, 180},
                                           LookCase{"UpThenLeft", {{0, 2, 0}, {-2, 2, 0}}, 90, 180}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TransformPaths, LookAheadOffsetTurnsTheFacingAxis) {
  // The path runs straight up, a direction of 90 degrees, and the offset of -90 brings the
  // rotation to 0.
  pathTo(tr, {{0, 3, 0}}, 1, {.lookAhead = 0.05f, .orientationOffsetDegrees = -90});
  t.driver.runFor(0.5);
  EXPECT_NEAR(tr.rotationZ(), 0, 1e-3f);  // +y faces up the path
}

// ---- binding ---------------------------------------------------------------------

TEST_F(TransformTweens, DestroyedObjectStopsItsTweensWithoutCallbacks) {
  bool moveDone = false, stepDone = false, sequenceDone = false;
  // The sequence itself is unbound: it outlives the object, its steps do not.
  sequence()
      .append(moveTo(tr, {5, 0, 0}, 1).onComplete([&] { stepDone = true; }))
      .append(scaleTo(tr, 2.f, 1))
      .onComplete([&] { sequenceDone = true; });
  moveY(tr, 3, 1).onComplete([&] { moveDone = true; });
  t.driver.runFor(0.5);
  rt.destroy(obj);
  // Runs well past the two seconds the sequence lasts. Its steps are gone, yet it still has to
  // reach its end and call its own callback, after which no tween is left active.
  t.driver.runFor(3);
  EXPECT_FALSE(moveDone);
  EXPECT_FALSE(stepDone);
  EXPECT_TRUE(sequenceDone);
  EXPECT_EQ(TweenManager::current().activeCount(), 0u);
}

TEST_F(TransformTweens, KillTweensOfTheTransformOrItsObject) {
  moveTo(tr, {5, 0, 0}, 1);
  scaleTo(tr, 2.f, 1);
  t.driver.runFor(0.2);
  EXPECT_TRUE(isTweening(tr));
  // The tweens were made on the transform but are found through its object as well. Passing true
  // completes them, so the transform jumps to both end values, and the return value counts the
  // tweens that were hit.
  EXPECT_EQ(killTweensOf(obj, true), 2);
  expectNear(tr.position(), {5, 0, 0});
  expectNear(tr.localScale, {2, 2, 2});
  EXPECT_FALSE(isTweening(tr));
}

}  // namespace
