/*
 * Checks the geometry sprites produce: corner positions under a transform, the screen quad with
 * its tint and sort key, and the nine quads of a bordered sprite. The corner tests work in world
 * units and need no camera. The drawing tests call draw() directly with a hand-made context for a
 * 1080x1920 screen, so no frame is stepped and the draw list holds just what that call emitted.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/FrameDriver.h"

using namespace engine;

namespace {

// Builds a blank w by h sprite. The result of fromTexture is copied into a sprite of its own so
// that the pivot can be changed before it is shared. The world size is pixels divided by ppu, so
// 200 x 100 at 100 gives 2 x 1 units.
SpritePtr sprite(int w, int h, Vec2 pivot, float ppu = 100) {
  auto tex = std::make_shared<Texture>(Image(w, h, 0xffffffff), "t");
  auto s = std::make_shared<Sprite>(*Sprite::fromTexture(tex, ppu));
  s->pivot = pivot;
  return s;
}

// One transform with the corners it should produce. The names tl, tr, br and bl refer to the
// sprite's own corners before the transform, so after a rotation or a flip tl need not be the
// top-left point in the world.
struct CornerCase {
  const char* what;
  Vec2 pivot;
  Vec3 pos;
  float rot;
  Vec2 scale;
  bool flipX;
  Vec2 tl, tr, br, bl;
};

class SpriteCorners : public ::testing::TestWithParam<CornerCase> {};

TEST_P(SpriteCorners, FollowTransform) {
  const CornerCase& c = GetParam();
  engine::testing::TestRuntime t;
  auto& g = t.runtime.createObject("s");
  g.transform().localPosition = c.pos;
  g.transform().localEulerAngles.z = c.rot;
  g.transform().localScale = {c.scale.x, c.scale.y, 1};
  auto& sr = g.addComponent<SpriteRenderer>(sprite(200, 100, c.pivot));  // 2 x 1 units
  sr.flipX = c.flipX;
  auto k = sr.worldCorners();
  // The order has to match worldCorners(): clockwise from the top left of the untransformed
  // sprite.
  Vec2 want[4] = {c.tl, c.tr, c.br, c.bl};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(k[i].x, want[i].x, 1e-4) << c.what << " corner " << i;
    EXPECT_NEAR(k[i].y, want[i].y, 1e-4) << c.what << " corner " << i;
  }
}

// Rotation is counter-clockwise: (-1, 0.5) turned by 90 degrees becomes (-0.5, -1). Scaling 2 x 1
// units by {2, 3} gives half extents 2 and 1.5, so x runs from 1 - 2 = -1 to 1 + 2 = 3. With the
// pivot on the left edge, a flip sends x = 2 to -2 and leaves the edge at 0.
INSTANTIATE_TEST_SUITE_P(
    Sprite, SpriteCorners,
    ::testing::Values(
        CornerCase{
            "centred", {0.5f, 0.5f}, {0, 0, 0}, 0, {1, 1}, false, {-1, 0.5f}, {1, 0.5f}, {1, -0.5f}, {-1, -0.5f}},
        CornerCase{"bottom-left pivot, moved", {0, 0}, {3, 2, 0}, 0, {1, 1}, false, {3, 3}, {5, 3}, {5, 2}, {3, 2}},
        CornerCase{
            "rotated 90", {0.5f, 0.5f}, {0, 0, 0}, 90, {1, 1}, false, {-0.5f, -1}, {-0.5f, 1}, {0.5f, 1}, {0.5f, -1}},
        CornerCase{"scaled", {0.5f, 0.5f}, {1, 0, 0}, 0, {2, 3}, false, {-1, 1.5f}, {3, 1.5f}, {3, -1.5f}, {-1, -1.5f}},
        CornerCase{"flipX mirrors about the pivot",
                   {0, 0.5f},
                   {0, 0, 0},
                   0,
                   {1, 1},
                   true,
                   {0, 0.5f},
                   {-2, 0.5f},
                   {-2, -0.5f},
                   {0, -0.5f}}));

TEST(Sprite, DrawEmitsScreenQuadWithTintAndSortKey) {
  engine::testing::TestRuntime t;
  auto& cam = t.runtime.createObject("cam").addComponent<Camera>();
  cam.orthographicSize = 5;  // 192 px per unit on 1080x1920
  auto& sr = t.runtime.createObject("s").addComponent<SpriteRenderer>(sprite(100, 100, {0.5f, 0.5f}));
  sr.color = Color(1, 0, 0, 0.5f);
  SortingLayers::define("World", 10);
  sr.setSortingLayer("World");
  sr.sortingOrder = 7;
  DrawList list;
  DrawContext ctx{list, &cam, {1080, 1920}};
  sr.draw(ctx);
  ASSERT_EQ(list.items().size(), 1u);
  const DrawItem& it = list.items()[0];
  EXPECT_EQ(it.key, (SortKey{10, 7}));
  // Two triangles of three vertices each make up the quad.
  ASSERT_EQ(it.vertices.size(), 6u);
  // The sprite is 1 unit, or 192 px, wide and centred on 540, 960. Its top-left corner is 96 px
  // left and 96 px up, and screen y grows downwards.
  EXPECT_NEAR(it.vertices[0].pos.x, 540 - 96, 1e-3);  // top-left
  EXPECT_NEAR(it.vertices[0].pos.y, 960 - 96, 1e-3);
  EXPECT_FLOAT_EQ(it.vertices[0].uv.x, 0);
  EXPECT_FLOAT_EQ(it.vertices[0].uv.y, 0);
  EXPECT_EQ(it.vertices[0].color, Color(1, 0, 0, 0.5f));
  sr.color.a = 0;
  // Emptied first, since draw() appends and the old quad would otherwise hide the result.
  list.clear();
  sr.draw(ctx);
  EXPECT_TRUE(list.items().empty()) << "invisible sprites emit nothing";
}

TEST(Sprite, SlicedSpriteKeepsCornersAtNativeSize) {
  engine::testing::TestRuntime t;
  auto& cam = t.runtime.createObject("cam").addComponent<Camera>();
  auto s = std::make_shared<Sprite>(*sprite(30, 30, {0.5f, 0.5f}, 10));  // 3 x 3 units
  s->borderL = s->borderR = s->borderT = s->borderB = 10;                // 1 unit borders
  auto& sr = t.runtime.createObject("s").addComponent<SpriteRenderer>(s);
  sr.size = {9, 3};
  DrawList list;
  DrawContext ctx{list, &cam, {1080, 1920}};
  sr.draw(ctx);
  // Three columns by three rows. Only the middle column stretches here, from 1 to 9 - 2 = 7 units,
  // because the height stays at the native 3.
  ASSERT_EQ(list.items().size(), 9u);
  // First quad is the bottom-left corner: 1 unit wide (192 px), starting at x = -4.5 units.
  const auto& v = list.items()[0].vertices;
  float ppu = cam.pixelsPerUnit();
  EXPECT_NEAR(v[1].pos.x - v[0].pos.x, ppu, 1e-3);
  EXPECT_NEAR(v[0].pos.x, 540 - 4.5f * ppu, 1e-3);
  // The border takes 10 of the 30 texels, so the first quad ends a third of the way across the
  // texture.
  EXPECT_NEAR(v[1].uv.x, 1.f / 3, 1e-5);
  // Bounds follow the drawn size.
  auto b = sr.worldBounds();
  EXPECT_NEAR(b.size().x, 9, 1e-4);
  EXPECT_NEAR(b.size().y, 3, 1e-4);
}

}  // namespace
