/*
 * Rays and moving circles are cast against circles, segments and convex boxes, and the contacts
 * are compared with values worked out by hand. Most cases are table rows that go through one
 * shared check; those that also need the contact point test it directly. The casts are plain
 * functions with no state between them, so the order of cases doesn't matter.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/physics/Geometry2D.h"

namespace {

using engine::Vec2;
using namespace engine::geom;

// Stands for a cast without a length limit.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Directions are unit vectors, so distance is in world units along the ray. For a miss, the values
// after hit are not compared.
struct RayCase {
  const char* what;
  Vec2 origin, dir;
  float max;
  bool hit;
  float distance;
  Vec2 normal;
  // Also true when the cast starts exactly on the surface.
  bool inside;
};

void check(const RayCase& c, const std::optional<Contact>& h) {
  SCOPED_TRACE(c.what);
  // A failure here leaves only this function, so the caller's loop goes on with the next row.
  ASSERT_EQ(h.has_value(), c.hit);
  if (!h) return;
  EXPECT_NEAR(h->distance, c.distance, 1e-4f);
  EXPECT_NEAR(h->normal.x, c.normal.x, 1e-4f);
  EXPECT_NEAR(h->normal.y, c.normal.y, 1e-4f);
  EXPECT_EQ(h->startedInside, c.inside);
  EXPECT_NEAR(h->normal.length(), 1.f, 1e-4f);
}

TEST(Geometry2D, RayAgainstCircle) {
  const Circle circle{{0, 0}, 1};
  const float s = std::sqrt(0.5f);
  // The diagonal ray starts 3 * sqrt(2), about 4.24, from the centre and meets the surface one
  // radius earlier. A tangent counts as a hit, and so does a length that ends exactly on the
  // surface. A ray that starts inside reports distance 0 and the reverse of its direction as
  // normal: from (0.5, 0) going right that is (-1, 0), although the nearest surface faces right.
  const RayCase cases[] = {
      {"head on", {-5, 0}, {1, 0}, kInf, true, 4, {-1, 0}, false},
      {"from above", {0, 3}, {0, -1}, kInf, true, 2, {0, 1}, false},
      {"diagonal", {-3, -3}, {s, s}, kInf, true, 3 * std::sqrt(2.f) - 1, {-s, -s}, false},
      {"pointing away", {-5, 0}, {-1, 0}, kInf, false, 0, {}, false},
      {"passes beside", {-5, 1.01f}, {1, 0}, kInf, false, 0, {}, false},
      {"tangent grazes", {-5, 1}, {1, 0}, kInf, true, 5, {0, 1}, false},
      {"too short", {-5, 0}, {1, 0}, 3.9f, false, 0, {}, false},
      {"exactly long enough", {-5, 0}, {1, 0}, 4, true, 4, {-1, 0}, false},
      {"starts inside", {0.5f, 0}, {1, 0}, kInf, true, 0, {-1, 0}, true},
      {"starts on the surface going away", {1, 0}, {1, 0}, kInf, true, 0, {-1, 0}, true},
  };
  for (const auto& c : cases) check(c, castRay(c.origin, c.dir, c.max, circle));
}

TEST(Geometry2D, RayAgainstSegment) {
  const Segment wall{{2, -1}, {2, 5}};
  // The normal faces the side the ray comes from, so one wall gives (-1, 0) or (1, 0). Both ends
  // belong to the segment. A ray along the wall's own line from (2, -3) meets the end at (2, -1)
  // after 2, with a normal against its direction.
  const RayCase cases[] = {
      {"front", {0, 0}, {1, 0}, kInf, true, 2, {-1, 0}, false},
      {"from behind the normal flips", {4, 0}, {-1, 0}, kInf, true, 2, {1, 0}, false},
      {"hits the end exactly", {0, 5}, {1, 0}, kInf, true, 2, {-1, 0}, false},
      {"misses past the end", {0, 5.1f}, {1, 0}, kInf, false, 0, {}, false},
      {"starts on the wall", {2, 1}, {-1, 0}, kInf, true, 0, {1, 0}, true},
      {"parallel beside", {0, 0}, {0, 1}, kInf, false, 0, {}, false},
      {"along its line meets the near end", {2, -3}, {0, 1}, kInf, true, 2, {0, -1}, false},
      {"beyond max", {0, 0}, {1, 0}, 1.5f, false, 0, {}, false},
  };
  for (const auto& c : cases) check(c, castRay(c.origin, c.dir, c.max, wall));
}

TEST(Geometry2D, RayAgainstBoxEitherWinding) {
  const std::vector<Vec2> ccw{{1, -1}, {3, -1}, {3, 1}, {1, 1}};
  // The same corners in reverse order. Both lists run through all rows, so neither the normals nor
  // the inside test may depend on winding.
  const std::vector<Vec2> cw(ccw.rbegin(), ccw.rend());
  // The corner ray goes from (0, 2) to (1, 1), a length of sqrt(2), and of the two faces that meet
  // there the top one must give the normal. A ray along the bottom edge still hits, at the left
  // face where it enters.
  const RayCase cases[] = {
      {"left face", {-2, 0}, {1, 0}, kInf, true, 3, {-1, 0}, false},
      {"top face", {2, 4}, {0, -1}, kInf, true, 3, {0, 1}, false},
      {"through the corner", {0, 2}, {std::sqrt(0.5f), -std::sqrt(0.5f)}, kInf, true, std::sqrt(2.f), {0, 1}, false},
      {"parallel outside", {-2, 1.5f}, {1, 0}, kInf, false, 0, {}, false},
      {"inside", {2, 0}, {0, 1}, kInf, true, 0, {0, -1}, true},
      {"behind", {-2, 0}, {-1, 0}, kInf, false, 0, {}, false},
      {"along the bottom edge", {-2, -1}, {1, 0}, kInf, true, 3, {-1, 0}, false},
      {"along the left edge from below", {1, -3}, {0, 1}, kInf, true, 2, {0, -1}, false},
      {"on the edge going away", {1, 0}, {-1, 0}, kInf, true, 0, {1, 0}, true},
  };
  for (const auto* poly : {&ccw, &cw})
    for (const auto& c : cases) check(c, castRay(c.origin, c.dir, c.max, std::span<const Vec2>(*poly)));
}

TEST(Geometry2D, CircleCastAgainstBoxEdgeCases) {
  const std::array<Vec2, 4> box{Vec2{1, -1}, Vec2{3, -1}, Vec2{3, 1}, Vec2{1, 1}};
  const std::span<const Vec2> b(box);
  // The circle at x = 0.5 with radius 0.5 just reaches the face at x = 1, which counts as a start
  // in contact even when it moves away. At y = 1.5 it exactly touches the top, and contact begins
  // when its centre is above the corner, after 3.
  const RayCase cases[] = {
      {"touching the face at the start", {0.5f, 0}, {1, 0}, kInf, true, 0, {-1, 0}, true},
      {"touching and moving away", {0.5f, 0}, {-1, 0}, kInf, true, 0, {1, 0}, true},
      {"sliding past the top at its radius", {-2, 1.5f}, {1, 0}, kInf, true, 3, {0, 1}, false},
      {"head on", {-2, 0}, {1, 0}, kInf, true, 2.5f, {-1, 0}, false},
  };
  for (const auto& c : cases) check(c, castCircle(c.origin, 0.5f, c.dir, c.max, b));
}

TEST(Geometry2D, DegenerateBoxHasNoInside) {
  // All four corners coincide, so the edges have no length or direction. The ray passes straight
  // through that point and must still miss.
  const std::vector<Vec2> flat{{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  EXPECT_FALSE(contains(std::span<const Vec2>(flat), Vec2{5, 5}));
  EXPECT_FALSE(castRay({-1, 0}, {1, 0}, kInf, std::span<const Vec2>(flat)));
}

TEST(Geometry2D, CircleCastContactsAndCentroid) {
  // A 0.5 circle moving right towards a unit circle at (5, 0): centres meet at 1.5 apart.
  auto h = castCircle({0, 0}, 0.5f, {1, 0}, kInf, Circle{{5, 0}, 1});
  ASSERT_TRUE(h);
  // 5 minus the joint radius 1.5. The contact point is on the target's surface, at 5 - 1 = 4.
  EXPECT_NEAR(h->distance, 3.5f, 1e-4f);
  EXPECT_NEAR(h->point.x, 4.f, 1e-4f);
  EXPECT_NEAR(h->normal.x, -1.f, 1e-4f);

  // Off-centre: a radius 0.1 sweep at y = 1.05 clips a unit circle that a ray would miss.
  EXPECT_FALSE(castRay({0, 1.05f}, {1, 0}, kInf, Circle{{5, 0}, 1}));
  // The radii add up to 1.1, more than the offset of 1.05, so the sweep touches.
  auto graze = castCircle({0, 1.05f}, 0.1f, {1, 0}, kInf, Circle{{5, 0}, 1});
  ASSERT_TRUE(graze);
  EXPECT_NEAR(Vec2::distance(graze->point, {5, 0}), 1.f, 1e-4f);

  // Against a wall segment the face, not the ends, is met; the point lies on the wall.
  auto w = castCircle({0, 0}, 0.5f, {1, 0}, kInf, Segment{{3, -2}, {3, 2}});
  ASSERT_TRUE(w);
  EXPECT_NEAR(w->distance, 2.5f, 1e-4f);
  EXPECT_NEAR(w->point.x, 3.f, 1e-4f);
  EXPECT_NEAR(w->point.y, 0.f, 1e-4f);

  // Past the end of the segment only the rounded end is touched.
  auto e = castCircle({0, 2.3f}, 0.5f, {1, 0}, kInf, Segment{{3, -2}, {3, 2}});
  ASSERT_TRUE(e);
  EXPECT_NEAR(e->point.x, 3.f, 1e-4f);
  EXPECT_NEAR(e->point.y, 2.f, 1e-4f);
  // The centre passes 0.3 above the end, so contact comes sqrt(0.25 - 0.09) = 0.4 before x = 3, at
  // 2.6, later than the 2.5 of a face hit.
  EXPECT_GT(e->distance, 2.5f);

  // Overlapping at the start.
  auto in = castCircle({2.7f, 0}, 0.5f, {1, 0}, kInf, Segment{{3, -2}, {3, 2}});
  ASSERT_TRUE(in);
  EXPECT_TRUE(in->startedInside);
  EXPECT_EQ(in->distance, 0.f);
}

TEST(Geometry2D, CircleCastAgainstBoxCorner) {
  const std::array<Vec2, 4> box{Vec2{1, -1}, Vec2{3, -1}, Vec2{3, 1}, Vec2{1, 1}};
  // A sweep that clears the top face by more than its radius misses; one that clears it by less
  // catches the top-left corner, not a face.
  EXPECT_FALSE(castCircle({-2, 1.6f}, 0.5f, {1, 0}, kInf, std::span<const Vec2>(box)));
  auto h = castCircle({-2, 1.4f}, 0.5f, {1, 0}, kInf, std::span<const Vec2>(box));
  ASSERT_TRUE(h);
  EXPECT_NEAR(h->point.x, 1.f, 1e-4f);  // the top-left corner
  EXPECT_NEAR(h->point.y, 1.f, 1e-4f);
  // The centre passes 0.4 above the corner, so it is sqrt(0.25 - 0.16) = 0.3 short of x = 1 at
  // contact: 3 - 0.3 = 2.7 from the start.
  EXPECT_NEAR(h->distance, 3.f - std::sqrt(0.25f - 0.16f), 1e-4f);
}

}  // namespace
