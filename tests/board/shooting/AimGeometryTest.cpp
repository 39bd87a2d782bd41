/*
 * Checks the aiming arithmetic on plain vectors, with no scene or physics behind it. The early
 * tests cover which directions may be aimed at and which hit decides one leg; the trace tests then
 * follow whole shots through bounces, and the last ones turn a hit point into a board cell and a
 * colour into a tint. Traces get their world through a RayCaster callback, so each test supplies
 * its own walls, top and bubble as simple line equations. Nothing is shared between tests, and the
 * table-driven ones print the case with a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "board/shooting/AimGeometry.h"

using namespace aim_geometry;
using engine::Vec2;

namespace {
// Angles run counterclockwise from the positive x axis, so 90 is straight up and 0 is level to the
// right. The result has length 1.
Vec2 atDegrees(float deg) {
  const float r = deg * std::numbers::pi_v<float> / 180.f;
  return {std::cos(r), std::sin(r)};
}
}  // namespace

TEST(AimCone, StrictlyBetweenThirtyAndHundredFifty) {
  struct Case {
    float degrees;
    bool shown;
  };
  for (const Case c : std::vector<Case>{{30, false},
                                        {31, true},
                                        {90, true},
                                        {149, true},
                                        {150, false},
                                        {10, false},
                                        {170, false},
                                        {0, false},
                                        {180, false}})
    EXPECT_EQ(inAimCone(atDegrees(c.degrees)), c.shown) << c.degrees << " degrees";
  // A zero vector has no direction, so it must count as outside the cone.
  EXPECT_FALSE(inAimCone({0, 0}));
  // The length of the direction does not matter.
  EXPECT_TRUE(inAimCone(atDegrees(45) * 7.f));
}

TEST(AimLeg, ResultAmongTheHitsOfOneRay) {
  using K = HitKind;
  struct Case {
    const char* name;
    std::vector<HitKind> kinds;
    // Index into kinds of the hit that decides the leg; empty when the ray met nothing.
    std::optional<std::size_t> expected;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, std::nullopt},
      {"a bubble", {K::PresentBubble, K::TopBound}, 0},
      {"a wall ends the leg whatever lies beyond it", {K::Wall, K::TopBound, K::PresentBubble}, 0},
      {"a bubble before the wall", {K::PresentBubble, K::Wall}, 0},
      {"queue bubbles and low bubbles are passed over", {K::Other, K::Other, K::PresentBubble}, 2},
      {"top boundary ends the walk", {K::Other, K::TopBound, K::PresentBubble}, 1},
      {"only others: the first stands", {K::Other, K::Other}, 0},
      {"wall after others", {K::Other, K::Wall}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(legResult(c.kinds), c.expected) << c.name;
}

namespace {
// A world of two vertical walls at x = ±3 and a top boundary at y = 5, with a
// "bubble" as a horizontal segment, for the bounce arithmetic.
struct Walls {
  float bubbleY = 100;  // none unless set
  float bubbleX0 = -1, bubbleX1 = 1;
  /// Half the width of the top boundary (it may reach out past the walls).
  float topHalfWidth = 3;
  int casts = 0;
  std::vector<RayHit> operator()(Vec2 o, Vec2 d) {
    ++casts;
    std::vector<std::pair<float, RayHit>> hits;
    // With a unit direction t is the distance along the ray. A ray parallel to the walls is left
    // out, since it would divide by zero. The small negative tolerance, clamped to 0, keeps a wall
    // the ray starts on in the list despite rounding, so a leg leaving a wall can report that same
    // wall first.
    auto addVertical = [&](float x) {
      if (d.x == 0) return;
      const float t = (x - o.x) / d.x;
      if (t >= -1e-5f) hits.push_back({std::max(t, 0.f), {{x, o.y + d.y * std::max(t, 0.f)}, HitKind::Wall}});
    };
    addVertical(-3);
    addVertical(3);
    // Top and bubble are horizontal lines, so only a rising ray meets them; the check also keeps
    // d.y from being a zero divisor.
    if (d.y > 0) {
      const float t = (5 - o.y) / d.y;
      const float x = o.x + d.x * t;
      if (x >= -topHalfWidth && x <= topHalfWidth) hits.push_back({t, {{x, 5}, HitKind::TopBound}});
      const float tb = (bubbleY - o.y) / d.y;
      const float xb = o.x + d.x * tb;
      if (xb >= bubbleX0 && xb <= bubbleX1 && tb > 0) hits.push_back({tb, {{xb, bubbleY}, HitKind::PresentBubble}});
    }
    // Hits must come back nearest first. At equal distances the stable sort keeps the order of
    // insertion: walls, then top, then bubble.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<RayHit> out;
    for (auto& h : hits) out.push_back(h.second);
    return out;
  }
};
}  // namespace

TEST(AimTrace, BouncesMirrorXAndKeepEveryPoint) {
  Walls w;
  const RayCaster cast = [&](Vec2 o, Vec2 d) { return w(o, d); };
  // Straight up: one leg to the top.
  Trace straight = traceShot({0, -4, 0}, {0, 1}, cast);
  EXPECT_EQ(straight.end, Trace::End::TopRow);
  ASSERT_EQ(straight.points.size(), 2u);
  EXPECT_NEAR(straight.points[1].y, 5, 1e-5);

  // The right wall at (3, 2), then up and to the left to the top at x = 1.5.
  Trace one = traceShot({0, -4, 0}, Vec2{1, 2}.normalized(), cast);
  ASSERT_EQ(one.points.size(), 3u);  // launch, right wall, top
  EXPECT_NEAR(one.points[1].x, 3, 1e-4);
  EXPECT_NEAR(one.points[1].y, 2, 1e-4);
  EXPECT_NEAR(one.points[2].x, 1.5f, 1e-4);  // mirrored: going left from the wall
  EXPECT_EQ(one.end, Trace::End::TopRow);

  // At 45 degrees height gained equals width crossed: 3 to the right wall gives y = -9.5 + 3 =
  // -6.5, 6 across gives -0.5, and the last 5.5 up to y = 5 ends at x = -3 + 5.5 = 2.5.
  Trace two = traceShot({0, -9.5f, 0}, Vec2{1, 1}.normalized(), cast);
  ASSERT_EQ(two.points.size(), 4u);  // launch, right wall, left wall, top
  EXPECT_NEAR(two.points[1].x, 3, 1e-4);
  EXPECT_NEAR(two.points[1].y, -6.5f, 1e-4);
  EXPECT_NEAR(two.points[2].x, -3, 1e-4);
  EXPECT_NEAR(two.points[2].y, -0.5f, 1e-4);
  EXPECT_NEAR(two.points[3].x, 2.5f, 1e-4);
  EXPECT_NEAR(two.points[3].y, 5, 1e-4);
  EXPECT_EQ(two.legs, 3);
}

TEST(AimTrace, ATopBoundaryReachingPastTheWallsDoesNotStopTheBounce) {
  // Unbounced, the ray climbs 9 from y = -4 to the top while moving 4.5 sideways. A half width of
  // 3 leaves that point off the list; 10 puts it there, behind the wall hit. Both must give the
  // same trace.
  for (float half : {3.f, 10.f}) {
    Walls w;
    w.topHalfWidth = half;
    const RayCaster cast = [&](Vec2 o, Vec2 d) { return w(o, d); };
    // Past the right wall at (3, 2) the ray would reach the top at x = 7.5.
    Trace t = traceShot({0, -4, 0}, Vec2{1, 2}.normalized(), cast);
    ASSERT_EQ(t.points.size(), 3u) << half;
    EXPECT_NEAR(t.points[1].x, 3, 1e-4) << half;
    EXPECT_NEAR(t.points[2].x, 1.5f, 1e-4) << half << ": the bounce, not the top beyond the wall";
    EXPECT_EQ(t.end, Trace::End::TopRow) << half;
  }
}

TEST(AimTrace, EndsOnABubbleStruckAfterABounce) {
  Walls w;
  // The first leg would cross y = 3.5 at x = 3.75, outside the segment from 2 to 2.5, so only the
  // mirrored leg can strike the bubble.
  w.bubbleY = 3.5f;
  w.bubbleX0 = 2;
  w.bubbleX1 = 2.5f;
  const RayCaster cast = [&](Vec2 o, Vec2 d) { return w(o, d); };
  // The right wall at (3, 2); the mirrored leg meets y = 3.5 at x = 2.25.
  Trace t = traceShot({0, -4, 0}, Vec2{1, 2}.normalized(), cast);
  EXPECT_EQ(t.end, Trace::End::Bubble);
  EXPECT_EQ(t.legs, 2);
  ASSERT_EQ(t.points.size(), 3u);
  EXPECT_NEAR(t.points[2].x, 2.25f, 1e-4);
  EXPECT_NEAR(t.points[2].y, 3.5f, 1e-4);
}

TEST(AimTrace, LegsAreCapped) {
  // Walls only, no top: a trace that never climbs out stops after kMaxLegs legs.
  const RayCaster cast = [](Vec2 o, Vec2 d) {
    std::vector<RayHit> out;
    // Only the wall ahead is reported, so every leg after the first crosses the full width of 6.
    // The direction must keep a sideways part, because t divides by d.x.
    const float x = d.x > 0 ? 3.f : -3.f;
    const float t = (x - o.x) / d.x;
    out.push_back({{x, o.y + d.y * t}, HitKind::Wall});
    return out;
  };
  Trace t = traceShot({0, 0, 0}, Vec2{1, 1}.normalized(), cast);
  EXPECT_EQ(t.end, Trace::End::None);
  EXPECT_EQ(t.legs, kMaxLegs);
  // One point per leg plus the launch point.
  EXPECT_EQ(t.points.size(), static_cast<std::size_t>(kMaxLegs + 1));
}

TEST(AimTrace, NoHitMeansNothingToShoot) {
  const RayCaster cast = [](Vec2, Vec2) { return std::vector<RayHit>{}; };
  Trace t = traceShot({0, 0, 0}, {0, 1}, cast);
  EXPECT_EQ(t.end, Trace::End::None);
  // The launch point alone remains.
  EXPECT_EQ(t.points.size(), 1u);
}

TEST(AimPrediction, NearestWithinOneTileHeight) {
  using E = LevelUtils::EmptyTileInfo;
  struct Case {
    const char* name;
    std::vector<E> candidates;
    Vec2 hit;
    std::optional<std::size_t> expected;
  };
  // Expected values are indices into candidates, not columns. In the first case the distances from
  // x = 0.4 are 0.4, 0.1 and 1.6, so index 1 wins. The candidate in row -1 lies exactly on the hit
  // and still loses to one half a unit away.
  const std::vector<Case> cases = {
      {"nearest wins", {{0, 1, {0, 0}}, {1, 1, {0.5f, 0}}, {1, 2, {2, 0}}}, {0.4f, 0}, 1},
      {"the earlier wins a tie", {{0, 1, {-0.5f, 0}}, {0, 2, {0.5f, 0}}}, {0, 0}, 0},
      {"exactly one tile height is too far", {{0, 1, {1, 0}}}, {0, 0}, std::nullopt},
      {"just under one tile height", {{0, 1, {0.999f, 0}}}, {0, 0}, 0},
      {"rows above the board are skipped", {{-1, 0, {0, 0}}, {0, 0, {0.5f, 0}}}, {0, 0}, 1},
      {"none", {}, {0, 0}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(predictCell(c.candidates, c.hit, 1.f), c.expected) << c.name;
}

TEST(AimTopRow, ShiftTowardsTheHitWithinTheRow) {
  struct Case {
    const char* name;
    int nearest;
    bool occupied;
    float hitX, cellX;
    int expected;
  };
  const std::vector<Case> cases = {
      {"free cell stays", 4, false, 0.3f, 0.f, 4},
      {"occupied, hit on the right", 4, true, 0.3f, 0.f, 5},
      {"occupied, hit on the left", 4, true, -0.3f, 0.f, 3},
      {"occupied, hit on the centre goes left", 4, true, 0.f, 0.f, 3},
      {"left end takes the other side", 0, true, -0.2f, 0.f, 1},
      {"right end takes the other side", 10, true, 0.2f, 0.f, 9},
  };
  // With 11 columns the valid range is 0 to 10. A shift that would leave it, such as 0 to -1 or 10
  // to 11, goes to the inner neighbour instead.
  for (const auto& c : cases) EXPECT_EQ(topRowColumn(c.nearest, c.occupied, c.hitX, c.cellX, 11), c.expected) << c.name;
}

TEST(AimGhost, TintTable) {
  using C = ColorBubbleType;
  EXPECT_EQ(ghostTint(C::Red), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(ghostTint(C::Green), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(ghostTint(C::Blue), engine::Color(0, 0, 1, 1));
  // Purple is expected as opaque black, not as a mix of red and blue.
  EXPECT_EQ(ghostTint(C::Purple), engine::Color(0, 0, 0, 1));
  EXPECT_EQ(ghostTint(C::Yellow), engine::Color(1, 0.922f, 0.016f, 1));
  EXPECT_EQ(ghostTint(std::nullopt), engine::Color::white());
}
