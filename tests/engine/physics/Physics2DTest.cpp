/*
 * A small board of box, edge and circle colliders is built afresh for each query test, and the
 * physics service is asked for rays, circle casts and point overlaps against it. Creating a
 * collider on an object is enough for the service to find it, and layer masks decide which ones a
 * query sees. Some tests then disable, destroy, move or turn colliders and query again to see when
 * the change takes effect. The last tests cover the table of layer names and indexes behind those
 * masks.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/testing/FrameDriver.h"

namespace {

using namespace engine;

// A small board: two side walls (boxes), a top bound (edge), three bubbles,
// each kind on its own layer.
//   walls at x = -5 and x = 5 (1 wide), top edge at y = 10,
//   bubbles of radius 0.5 at (0, 4), (0, 6) and (2, 4).
void defineBoardLayers() {
  // The indexes are fixed because the mask test below expects bits 8 and 9. Defining the same pair
  // again is accepted, so several tests can call this.
  ASSERT_TRUE(defineLayer("Wall", 8));
  ASSERT_TRUE(defineLayer("Bubble", 9));
  ASSERT_TRUE(defineLayer("TopBound", 10));
}

// The test framework makes a new fixture for each test, so colliders moved or destroyed in one
// don't affect another.
struct Physics2DQuery : ::testing::Test {
  engine::testing::TestRuntime t;
  // Must be declared after the runtime: members are initialised in order, and this one uses it.
  Physics2D& physics = t.runtime.service<Physics2D>();
  BoxCollider2D* leftWall = nullptr;
  BoxCollider2D* rightWall = nullptr;
  EdgeCollider2D* top = nullptr;
  CircleCollider2D* low = nullptr;
  CircleCollider2D* high = nullptr;
  CircleCollider2D* side = nullptr;

  // The transform is the middle of the box. At x = 5.5 and 1 wide, the inner face is at x = 5; 20
  // tall around y = 5, the wall spans -5 to 15.
  BoxCollider2D* wall(const char* name, float x) {
    auto& g = t.runtime.createObject(name);
    g.transform().localPosition = {x, 5, 0};
    auto& b = g.addComponent<BoxCollider2D>();
    b.size = {1, 20};
    b.setLayer("Wall");
    return &b;
  }
  CircleCollider2D* bubble(const char* name, Vec2 p) {
    auto& g = t.runtime.createObject(name);
    g.transform().localPosition = {p.x, p.y, 0};
    auto& c = g.addComponent<CircleCollider2D>();
    c.radius = 0.5f;
    c.setLayer("Bubble");
    return &c;
  }

  void SetUp() override {
    // Has to come first, because the colliders below are given their layers by name.
    defineBoardLayers();
    leftWall = wall("LeftWall", -5.5f);
    rightWall = wall("RightWall", 5.5f);
    auto& tb = t.runtime.createObject("TopBound");
    top = &tb.addComponent<EdgeCollider2D>();
    // An open line from wall to wall. It can be hit by a ray but encloses no area.
    top->points = {{-5, 10}, {5, 10}};
    top->setLayer("TopBound");
    low = bubble("Low", {0, 4});
    high = bubble("High", {0, 6});
    side = bubble("Side", {2, 4});
  }
};

TEST_F(Physics2DQuery, RayTable) {
  // Distances follow from the board: the low bubble's underside is at 4 - 0.5 = 3.5. The direction
  // (0, 7) gives the same 3.5, so it is normalised first, while a zero direction hits nothing. The
  // ray at x = 2.5 just touches the side bubble at (2.5, 4). A ray that starts on a wall reports
  // it at distance 0 with the reversed direction as normal.
  struct Case {
    const char* what;
    Vec2 origin, dir;
    LayerMask mask;
    const char* first;  // name of the first hit's object, or null for a miss
    float distance;
    Vec2 normal;
  } cases[] = {
      {"straight up hits the low bubble", {0, 0}, {0, 1}, LayerMask::everything(), "Low", 3.5f, {0, -1}},
      {"bubbles masked out: top bound", {0, 0}, {0, 1}, LayerMask::of({"Wall", "TopBound"}), "TopBound", 10, {0, -1}},
      {"left to the wall face", {0, 0}, {-1, 0}, LayerMask::everything(), "LeftWall", 5, {1, 0}},
      {"right past nothing to the wall", {0, 0}, {1, 0}, LayerMask::everything(), "RightWall", 5, {-1, 0}},
      {"downwards misses", {0, 0}, {0, -1}, LayerMask::everything(), nullptr, 0, {}},
      {"mask of nothing", {0, 0}, {0, 1}, LayerMask::none(), nullptr, 0, {}},
      {"zero direction", {0, 0}, {0, 0}, LayerMask::everything(), nullptr, 0, {}},
      {"unnormalised direction", {0, 0}, {0, 7}, LayerMask::everything(), "Low", 3.5f, {0, -1}},
      {"tangent to the side bubble", {2.5f, 0}, {0, 1}, LayerMask::of({"Bubble"}), "Side", 4, {1, 0}},
      {"starting on the wall reports it first",
       {-5, 1},
       {1, 1},
       LayerMask::everything(),
       "LeftWall",
       0,
       Vec2{-1, -1}.normalized()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the mask is set; the other options keep their defaults, under which a collider at the
    // start point counts.
    auto h = physics.raycast(c.origin, c.dir, {.mask = c.mask});
    ASSERT_EQ(h.has_value(), c.first != nullptr);
    if (!h) continue;
    EXPECT_EQ(h->gameObject().name(), c.first);
    EXPECT_NEAR(h->distance, c.distance, 1e-4f);
    EXPECT_NEAR(h->normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(h->normal.y, c.normal.y, 1e-4f);
  }
}

// The ray enters and leaves both bubbles, yet each gives one hit, at its entry: 3.5, then 5.5,
// then the edge at 10.
TEST_F(Physics2DQuery, RaycastAllIsSortedByDistanceOneHitPerCollider) {
  auto hits = physics.raycastAll({0, 0}, {0, 1});
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Low", "High", "TopBound"}));
  EXPECT_NEAR(hits[1].distance, 5.5f, 1e-4f);
  EXPECT_NEAR(hits[1].point.y, 5.5f, 1e-4f);
  EXPECT_EQ(hits[0].getComponent<CircleCollider2D>(), low);
  // Unlimited length: fraction equals distance; limited: distance / max.
  EXPECT_FLOAT_EQ(hits[0].fraction, 3.5f);
  // A limit of 7 drops the edge at 10 and makes the first fraction 3.5 / 7 = 0.5.
  auto limited = physics.raycastAll({0, 0}, {0, 1}, {.maxDistance = 7});
  ASSERT_EQ(limited.size(), 2u);
  EXPECT_FLOAT_EQ(limited[0].fraction, 0.5f);
}

TEST_F(Physics2DQuery, StartingInsideCanBeTurnedOffPerQuery) {
  // From inside the low bubble, going up.
  auto with = physics.raycastAll({0, 4}, {0, 1});
  ASSERT_GE(with.size(), 2u);
  EXPECT_EQ(with[0].collider, low);
  EXPECT_EQ(with[0].distance, 0.f);
  EXPECT_EQ(with[0].point, (Vec2{0, 4}));
  EXPECT_EQ(with[0].normal, (Vec2{0, -1}));
  auto without = physics.raycastAll({0, 4}, {0, 1}, {.startInColliders = false});
  ASSERT_FALSE(without.empty());
  EXPECT_EQ(without[0].collider, high);  // the containing bubble is skipped, not hit on its way out
}

TEST_F(Physics2DQuery, BounceLegFromAWallPassesOnToTheNextCollider) {
  // A shot hits the right wall, the next leg starts at that point with x mirrored.
  auto first = physics.raycast({0, 0}, {1, 1}, {.mask = LayerMask::of({"Wall"})});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->collider, rightWall);
  // The first leg ends at (5, 5) on the wall's face, so this one starts in contact with that wall
  // and lists it at distance 0, though it heads away. What the shot really meets next is the
  // second hit, here the top edge near (0, 10).
  auto leg = physics.raycastAll(first->point, {-1, 1});
  ASSERT_GE(leg.size(), 2u);
  EXPECT_EQ(leg[0].collider, rightWall);
  EXPECT_EQ(leg[0].distance, 0.f);
  EXPECT_GT(leg[1].distance, 0.f);
  EXPECT_NE(leg[1].collider, rightWall);
}

TEST_F(Physics2DQuery, DisabledAndInactiveCollidersAreSkippedUntilBack) {
  // Disabling the component and deactivating its object both hide a collider, and undoing either
  // brings it back without creating it anew.
  low->setEnabled(false);
  EXPECT_EQ(physics.raycast({0, 0}, {0, 1})->collider, high);
  high->gameObject().setActive(false);
  EXPECT_EQ(physics.raycast({0, 0}, {0, 1})->collider, top);
  low->setEnabled(true);
  high->gameObject().setActive(true);
  EXPECT_EQ(physics.raycast({0, 0}, {0, 1})->collider, low);
}

TEST_F(Physics2DQuery, DestroyedColliderLeavesAtTheEndOfTheFrame) {
  // Destruction waits for the end of the frame, so the pointer may still be compared on the next
  // line. After the step it must not be used, which is why the later check names the other bubble.
  t.runtime.destroy(low->gameObject());
  EXPECT_EQ(physics.raycast({0, 0}, {0, 1})->collider, low);  // still there this frame
  t.driver.step();
  EXPECT_EQ(physics.raycast({0, 0}, {0, 1})->collider, high);
  // The fixture made six: two walls, the edge and three bubbles.
  EXPECT_EQ(physics.colliders().size(), 5u);
}

TEST_F(Physics2DQuery, CollidersFollowTheirTransform) {
  // Scaled and moved: the radius grows with the larger scale axis.
  auto& g = low->gameObject();
  // Radius 0.5 times the larger scale 2 is 1, so the underside moves from 3.5 to 3. No frame is
  // run between the change and the query; transforms take effect at once.
  g.transform().localScale = {2, 1, 1};
  EXPECT_NEAR(physics.raycast({0, 0}, {0, 1})->distance, 3.f, 1e-4f);
  // With radius 1 around x = -3 the bubble ends at x = -2, clear of the ray at x = 0.
  g.transform().localPosition = {-3, 4, 0};
  EXPECT_EQ(physics.raycast({0, 0}, {0, 1})->collider, high);
  // A child collider under a rotated parent.
  auto& parent = t.runtime.createObject("Rotated");
  parent.transform().localPosition = {0, -3, 0};
  parent.transform().localEulerAngles = {0, 0, 90};
  auto& child = t.runtime.createObject("Box", &parent);
  child.transform().localPosition = {1, 0, 0};  // lands at (0, -2) after the turn
  auto& box = child.addComponent<BoxCollider2D>();
  box.size = {2, 0.5f};  // turned: 0.5 wide, 2 tall
  auto h = physics.raycast({-3, -2}, {1, 0});
  ASSERT_TRUE(h);
  EXPECT_EQ(h->collider, &box);
  // The turned box is 0.5 wide around x = 0, so its left face is at -0.25, and from -3 that is
  // 2.75.
  EXPECT_NEAR(h->distance, 2.75f, 1e-4f);
  // This point is 0.9 above the middle, which is inside only because the 2 long side now stands
  // upright. The next point is 0.3 to the side, past the half width of 0.25.
  EXPECT_EQ(physics.overlapPoint({0.2f, -1.1f}), &box);
  EXPECT_EQ(physics.overlapPoint({0.3f, -2}), nullptr);
}

TEST_F(Physics2DQuery, CircleCastAllFindsBubblesARayWouldMiss) {
  // A thin ray at x = 0.55 misses every bubble; a 0.1 circle along it touches the low and high ones.
  EXPECT_TRUE(physics.raycastAll({0.55f, 0}, {0, 1}, {.mask = LayerMask::of({"Bubble"})}).empty());
  // The line is 0.55 from the centres of the two bubbles, more than their radius 0.5 but less than
  // the joint 0.6. The side bubble is 1.45 away and stays out.
  auto hits = physics.circleCastAll({0.55f, 0}, 0.1f, {0, 1}, {.maxDistance = 10, .mask = LayerMask::of({"Bubble"})});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, low);
  EXPECT_EQ(hits[1].collider, high);
  for (auto& h : hits) {
    EXPECT_NEAR(h.centroid.x, 0.55f, 1e-5f);
    // At contact the centroid is the moving circle's centre, 0.1 + 0.5 from the bubble's centre,
    // while the point lies on the bubble's surface at 0.5.
    EXPECT_NEAR(Vec2::distance(h.centroid, h.collider->transform().position().xy()), 0.6f, 1e-4f);
    EXPECT_NEAR(Vec2::distance(h.point, h.collider->transform().position().xy()), 0.5f, 1e-4f);
  }
  EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(Physics2DQuery, OverlapPointRespectsMaskAndArea) {
  // The point is 0.2 off the centre on both axes, about 0.28 in all, within the radius of 0.5.
  EXPECT_EQ(physics.overlapPoint({2.2f, 4.2f}), side);
  EXPECT_EQ(physics.overlapPoint({2.2f, 4.2f}, LayerMask::of({"Wall"})), nullptr);
  EXPECT_EQ(physics.overlapPoint({-5.5f, 0}), leftWall);
  EXPECT_EQ(physics.overlapPoint({0, 10}), nullptr);  // an edge has no area
  EXPECT_EQ(physics.overlapPoint({1, 1}), nullptr);
}

TEST(LayerMask, NamesAndMasks) {
  EXPECT_EQ(layerFromName("Default"), 0);
  // Has to run before the board layers are defined, which gives the name index 8.
  EXPECT_EQ(layerFromName("Wall"), -1);  // a game's layers exist once it defines them
  defineBoardLayers();
  EXPECT_EQ(layerFromName("Wall"), 8);
  EXPECT_EQ(layerFromName("NoSuchLayer"), -1);
  EXPECT_EQ(LayerMask::of({"Wall", "Bubble"}).bits, (1u << 8) | (1u << 9));
  // An unknown name adds no bit, so a mask made only of such names matches nothing.
  EXPECT_EQ(LayerMask::of({"NoSuchLayer"}), LayerMask::none());
  EXPECT_FALSE(LayerMask::defaultRaycast().contains(layerFromName("Ignore Raycast")));
  // Without an index a free one is chosen and returned. Asking for the same name again gives that
  // index back and uses up no second one.
  int extra = defineLayer("Effects");
  EXPECT_GE(extra, 0);
  EXPECT_EQ(defineLayer("Effects"), extra);
  EXPECT_EQ(layerName(extra), "Effects");
  // Masks have 32 bits. Shifting by 40 would be undefined in C++, so such an index must yield a
  // mask that doesn't contain it.
  EXPECT_FALSE(LayerMask::layer(40).contains(40));
}

// A name and an index form a fixed pair: neither may be bound again to something else, and the
// index must be from 0 to 31. Repeating an existing pair is fine.
TEST(LayerMask, DefiningAtAnIndexRefusesClashes) {
  engine::log::Capture cap;
  struct Case {
    const char* name;
    int index;
    bool accepted;
  } cases[] = {
      {"Wall", 8, true},    // new
      {"Wall", 8, true},    // the same pair again
      {"Glass", 8, false},  // the index carries another name
      {"Wall", 12, false},  // the name has another index
      {"UI", 6, false},     // an engine layer keeps its index
      {"Far", 32, false},   // out of range
      {"Negative", -1, false}, {"", 13, false},
  };
  for (const Case& c : cases) EXPECT_EQ(defineLayer(c.name, c.index), c.accepted) << c.name << " at " << c.index;
  // The refused calls must have changed nothing: 8 keeps its first name, and 12 has none.
  EXPECT_EQ(layerName(8), "Wall");
  EXPECT_EQ(layerFromName("Glass"), -1);
  EXPECT_EQ(layerName(12), "");
  // Six of the eight rows are refused, and each refusal logs one line; the accepted repeat logs
  // none.
  EXPECT_EQ(cap.count("Physics:"), 6);
}

TEST(LayerMask, IgnoreRaycastLayerIsOutOfDefaultQueries) {
  engine::testing::TestRuntime t;
  auto& g = t.runtime.createObject("Hidden");
  auto& c = g.addComponent<CircleCollider2D>();
  c.setLayer("Ignore Raycast");
  auto& physics = t.runtime.service<Physics2D>();
  // The ray runs straight through the circle at the origin, so only the default mask can make it
  // miss. The next query finds it by asking for all layers.
  EXPECT_FALSE(physics.raycast({-3, 0}, {1, 0}));
  EXPECT_TRUE(physics.raycast({-3, 0}, {1, 0}, {.mask = LayerMask::everything()}));
}

}  // namespace
