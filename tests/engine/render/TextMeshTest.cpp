/*
 * Checks that a text mesh draws nothing until the font service exists, and that with it a word
 * becomes one anchored quad. Both tests call draw() directly on a list of their own, without
 * stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/FrameDriver.h"

using namespace engine;

namespace {

// Declared in order of need: cam and text come from t, and ctx refers to both list and cam.
struct Fixture {
  engine::testing::TestRuntime t;
  Camera& cam = t.runtime.createObject("cam").addComponent<Camera>();
  TextMesh& text = t.runtime.createObject("title").addComponent<TextMesh>();
  DrawList list;
  DrawContext ctx{list, &cam, {1080, 1920}};
};

TEST(TextMesh, DrawsNothingWithoutFonts) {
  Fixture f;
  f.text.text = "Quillmoor";
  f.text.draw(f.ctx);
  EXPECT_TRUE(f.list.items().empty());
}

TEST(TextMesh, DrawsOneQuadSizedByCharacterSizeAndAnchored) {
  Fixture f;
  // Asking for the service creates it; the test above leaves this line out.
  f.t.runtime.service<Fonts>();
  f.text.text = "Quillmoor";
  f.text.style.sizePx = 48;
  f.text.characterSize = 0.02f;  // about 0.96 units tall
  f.text.anchor = {0, 0.5f};     // left edge on the origin
  f.text.transform().localPosition = {1, 0, 0};
  f.text.draw(f.ctx);
  ASSERT_EQ(f.list.items().size(), 1u);
  const auto& v = f.list.items()[0].vertices;
  float ppu = f.cam.pixelsPerUnit();
  EXPECT_NEAR(v[0].pos.x, f.cam.worldToScreen(Vec2{1, 0}).x, 1e-3) << "anchored at its left edge";
  float height = v[2].pos.y - v[0].pos.y;
  // The nominal height is 48 * 0.02 = 0.96 units. The wide limits leave room for the font's own
  // line metrics.
  EXPECT_GT(height, 0.6f * ppu);
  EXPECT_LT(height, 2.0f * ppu);
  EXPECT_GT(v[1].pos.x - v[0].pos.x, height) << "a word is wider than tall";
  // Same text: the texture is reused.
  const Texture* first = f.list.items()[0].texture;
  f.list.clear();
  f.text.draw(f.ctx);
  EXPECT_EQ(f.list.items()[0].texture, first);
}

}  // namespace
