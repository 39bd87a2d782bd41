#include <gtest/gtest.h>

#include <filesystem>

#include "engine/art/GameArt.h"
#include "engine/platform/PngFile.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/Screenshot.h"

using namespace engine;

namespace {

TEST(Screenshot, BoardOfEveryBubbleKindIsDrawn) {
  engine::testing::TestRuntime t;
  auto& rt = t.runtime;
  auto& art = rt.service<art::GameArt>();
  auto& cam = rt.createObject("cam").addComponent<Camera>();
  cam.orthographicSize = 4;
  const char* kinds[] = {"bubble_red", "bubble_green", "bubble_blue", "bubble_purple", "bubble_yellow",
                         "special_bomb", "special_horizontal_bomb", "special_line_blast", "special_firecrackers",
                         "special_tint_bomb", "special_color_bomb", "blocker_iron", "chameleon_red",
                         "booster_color_bomb", "booster_rainbow", "booster_horizontal_bomb", "booster_hammer",
                         "booster_beam", "booster_hook", "bubble_recipe"};
  int i = 0;
  for (const char* k : kinds) {
    auto& g = rt.createObject(k);
    g.transform().localPosition = {-1.9f + (i % 7) * 0.63f + ((i / 7) % 2) * 0.315f, 2 - (i / 7) * 0.55f, 0};
    g.addComponent<SpriteRenderer>(art.sprite(k));
    ++i;
  }
  for (const char* overlay : {"overlay_web", "cover_ice", "cover_cloud", "overlay_wings"}) {
    auto& g = rt.createObject(overlay);
    g.transform().localPosition = {-1.9f + (i % 7) * 0.63f, 2 - (i / 7) * 0.55f, 0};
    g.addComponent<SpriteRenderer>(art.sprite("bubble_blue"));
    rt.createObject("over", &g).addComponent<SpriteRenderer>(art.sprite(overlay)).sortingOrder = 1;
    ++i;
  }
  auto& line = rt.createObject("aim").addComponent<LineRenderer>();
  line.points = {{0, -3, 0}, {1, -1, 0}, {-0.5f, 0.5f, 0}};
  line.setColor(Color(1, 1, 1, 0.7f));
  auto& fx = rt.createObject("sparks").addComponent<ParticleSystem>();
  fx.sprite = art.sprite("particle_spark");
  fx.transform().localPosition = {0, -2, 0};
  t.driver.runFor(0.5);

  auto shot = engine::testing::takeScreenshot(rt, "render_every_bubble_kind");
  ASSERT_TRUE(shot.ok());
  EXPECT_TRUE(std::filesystem::exists(shot.path));
  EXPECT_TRUE(engine::testing::looksDrawn(shot.image));
  auto back = platform::loadPng(shot.path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, shot.image.pixels) << "the PNG holds the captured frame";
}

TEST(Screenshot, BlankPicturesAreRecognised) {
  Image flat(64, 64, Image::pack(Color::hex(0x203040)));
  EXPECT_FALSE(engine::testing::looksDrawn(flat));
  Image ramp(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) ramp.at(x, y) = Image::pack(Color(x / 63.f, y / 63.f, 0.5f));
  EXPECT_TRUE(engine::testing::looksDrawn(ramp));
  // Mostly one colour with a small dot is still blank.
  flat.at(3, 3) = Image::pack(Color::white());
  EXPECT_FALSE(engine::testing::looksDrawn(flat));
  EXPECT_FALSE(engine::testing::looksDrawn(Image{}));
}

TEST(Screenshot, UnwritableFolderFailsSoft) {
  ::setenv("QM_SCREENSHOT_DIR", "/proc/no-such-place", 1);
  engine::testing::TestRuntime t;
  auto shot = engine::testing::takeScreenshot(t.runtime, "x", {36, 64});
  ::unsetenv("QM_SCREENSHOT_DIR");
  EXPECT_FALSE(shot.ok());
  EXPECT_FALSE(shot.image.empty());
}

}  // namespace
