/*
 * Checks paths built from waypoints, both curved and linear. evaluate() takes a fraction of the
 * whole length, while segmentPoint() takes a segment index and a position inside that segment. The
 * tests compare sampled points and total lengths with values that follow from simple geometry.
 */
#include <gtest/gtest.h>

#include "engine/tween/Path.h"

using namespace engine;
using namespace engine::tween;

namespace {

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Path, CatmullRomPassesThroughEveryWaypoint) {
  std::vector<Vec3> pts{{0, 0, 0}, {1, 2, 0}, {3, 1, 1}, {4, 4, 0}, {6, 0, 0}};
  Path p(pts);
  // Segment s runs from waypoint s to s + 1, so each inner waypoint is checked from both sides.
  for (int s = 0; s < p.segmentCount(); ++s) {
    expectNear(p.segmentPoint(s, 0), pts[s]);
    expectNear(p.segmentPoint(s, 1), pts[s + 1]);
  }
  expectNear(p.evaluate(0), pts.front());
  expectNear(p.evaluate(1), pts.back());
}

TEST(Path, TwoPointsMakeAStraightEvenLine) {
  Path p({{0, 0, 0}, {4, 2, 0}});
  EXPECT_NEAR(p.length(), std::sqrt(20.f), 1e-4f);
  for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) expectNear(p.evaluate(t), {4 * t, 2 * t, 0});
  // Mirrored end points give uniform speed even without arc-length mapping.
  expectNear(p.evaluate(0.3f, false), {1.2f, 0.6f, 0});
}

TEST(Path, ThreePointsBendThroughTheMiddleOne) {
  Path p({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  expectNear(p.segmentPoint(1, 0), {1, 1, 0});
  // Symmetric bend: halfway along the length is the middle point, and the
  // curve rises above the chord on the way there.
  expectNear(p.evaluate(0.5f), {1, 1, 0}, 2e-2f);
  Vec3 q = p.evaluate(0.25f);
  EXPECT_GT(q.y, q.x * 0.99f);
  // The straight legs add up to 2 * sqrt(2), about 2.83, and a curve through the same points must
  // be longer.
  EXPECT_GT(p.length(), 2 * std::sqrt(2.f));
}

TEST(Path, ConstantSpeedCoversEqualLengthsInEqualSteps) {
  // A short first segment and a long second one.
  Path p({{0, 0, 0}, {1, 0, 0}, {10, 0, 0}}, PathType::Linear);
  EXPECT_FLOAT_EQ(p.length(), 10.f);
  // 5% of length 10 is 0.5. Splitting t evenly over the two segments would give 0.1 here, and x =
  // 1 at t = 0.5.
  expectNear(p.evaluate(0.05f), {0.5f, 0, 0});
  expectNear(p.evaluate(0.5f), {5, 0, 0});
}

TEST(Path, LinearPathHasStraightSegmentsAndCorners) {
  Path p({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, PathType::Linear);
  expectNear(p.evaluate(0.25f), {1, 0, 0});
  expectNear(p.evaluate(0.5f), {2, 0, 0});
  expectNear(p.evaluate(0.75f), {2, 1, 0});
}

TEST(Path, DegenerateInputsStayPut) {
  Path one({{3, 4, 0}});
  expectNear(one.evaluate(0.5f), {3, 4, 0});
  EXPECT_EQ(one.length(), 0.f);
  // Coinciding points give a length of zero; dividing by it would produce NaN, which fails the
  // comparison.
  Path same({{1, 1, 0}, {1, 1, 0}});
  expectNear(same.evaluate(0.5f), {1, 1, 0});
}

TEST(Path, ResolutionRefinesTheLength) {
  std::vector<Vec3> arc{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  // The third argument sets how finely the curve is sampled for measuring.
  float coarse = Path(arc, PathType::CatmullRom, 1).length();
  float fine = Path(arc, PathType::CatmullRom, 50).length();
  EXPECT_EQ(Path(arc).resolution(), 10);
  EXPECT_LT(coarse, fine);  // chords under-measure a curve
  EXPECT_NEAR(Path(arc, PathType::CatmullRom, 10).length(), fine, 0.02f);
}

}  // namespace
