/*
 * Checks the sprites GameArt hands out: their size in pixels and world units, their caching and
 * slicing, and the fallback for an unknown name, with the catalogue as the yardstick for canvas
 * sizes. The last test goes through the whole runtime: it sets sprites, a line and particles
 * before a camera, captures a frame and compares it with the PNG read back from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/Screenshot.h"
#include "foundation/art/ArtCatalogue.h"
#include "foundation/art/GameArt.h"

using namespace engine;

namespace {

TEST(GameArt, BubbleSizedSpritesAreBubbleWideInWorldUnits) {
  GameArt art;
  for (const char* n : {"bubble_red", "special_bomb", "blocker_iron", "cover_ice", "booster_hook", "bubble_recipe"}) {
    SpritePtr s = art.sprite(n);
    EXPECT_EQ(s->rect.w, 128) << n;
    EXPECT_NEAR(s->worldSize().x, GameArt::kBubbleWorldSize, 1e-4) << n;
    EXPECT_NEAR(s->worldSize().y, GameArt::kBubbleWorldSize, 1e-4) << n;
    // The lines above compare with the constant; this one holds the constant itself near 0.63, the
    // column step of the board test below. 128 px over 0.63 units is about 203 px per unit.
    EXPECT_NEAR(s->worldSize().x, 0.63f, 0.002f) << n;
  }
  EXPECT_NEAR(art.sprite("overlay_wings")->worldSize().y, GameArt::kBubbleWorldSize, 1e-4);
}

TEST(GameArt, EveryNameIsPaintedOnceAndCached) {
  GameArt art;
  // begin and end come from two separate calls, so names() must return the same list both times
  // and not a fresh copy.
  std::set<std::string> unique(GameArt::names().begin(), GameArt::names().end());
  EXPECT_EQ(unique.size(), GameArt::names().size());
  for (const std::string& n : GameArt::names()) {
    SpritePtr s = art.sprite(n);
    ASSERT_TRUE(s && s->texture) << n;
    EXPECT_EQ(s->name, n);
    const art_catalogue::Entry* entry = art_catalogue::find(n);
    ASSERT_TRUE(entry) << n;
    EXPECT_EQ(s->texture->width(), entry->canvas.width) << n << ": painted on the canvas the catalogue lists";
    EXPECT_EQ(s->texture->height(), entry->canvas.height) << n;
    // Something clearly visible is painted.
    int opaque = 0;
    // Alpha is the top byte; pixels at 100 or less out of 255 are too faint to count as visible.
    for (auto p : s->texture->image().pixels) opaque += (p >> 24) > 100;
    EXPECT_GT(opaque, 0) << n;
    // This compares pointers: the second request must give the same sprite object, not an equal
    // one.
    EXPECT_EQ(art.sprite(n), s) << "cached";
  }
}

TEST(GameArt, ButtonsAndPanelsAreNineSliced) {
  GameArt art;
  for (const char* n : {"button_green", "button_blue", "button_orange", "button_grey", "panel"})
    EXPECT_TRUE(art.sprite(n)->sliced()) << n;
  EXPECT_FALSE(art.sprite("bubble_red")->sliced());
}

TEST(GameArt, UnknownNameLogsAndGivesAPlaceholder) {
  log::Capture cap;
  GameArt art;
  SpritePtr s = art.sprite("no_such_sprite");
  ASSERT_TRUE(s);
  EXPECT_TRUE(cap.contains("no_such_sprite"));
}

TEST(GameArt, BoardOfEveryBubbleKindIsDrawn) {
  engine::testing::TestRuntime t;
  auto& rt = t.runtime;
  auto& art = rt.service<GameArt>();
  auto& cam = rt.createObject("cam").addComponent<Camera>();
  cam.orthographicSize = 4;
  const char* kinds[] = {"bubble_red",
                         "bubble_green",
                         "bubble_blue",
                         "bubble_purple",
                         "bubble_yellow",
                         "special_bomb",
                         "special_horizontal_bomb",
                         "special_line_blast",
                         "special_firecrackers",
                         "special_tint_bomb",
                         "special_color_bomb",
                         "blocker_iron",
                         "chameleon_red",
                         "booster_color_bomb",
                         "booster_rainbow",
                         "booster_horizontal_bomb",
                         "booster_hammer",
                         "booster_beam",
                         "booster_hook",
                         "bubble_recipe"};
  int i = 0;
  for (const char* k : kinds) {
    auto& g = rt.createObject(k);
    // Seven sprites to a row, with odd rows shifted by half a column so the bubbles nest. For i =
    // 8 the column and row are both 1: x = -1.9 + 0.63 + 0.315 = -0.955 and y = 2 - 0.55 = 1.45.
    const float col = static_cast<float>(i % 7), row = static_cast<float>(i / 7);
    const float shift = static_cast<float>((i / 7) % 2) * 0.315f;
    g.transform().localPosition = {-1.9f + col * 0.63f + shift, 2 - row * 0.55f, 0};
    g.addComponent<SpriteRenderer>(art.sprite(k));
    ++i;
  }
  for (const char* overlay : {"overlay_web", "cover_ice", "cover_cloud", "overlay_wings"}) {
    auto& g = rt.createObject(overlay);
    // i runs on from the first loop, so the four overlays take places 20 to 23, after the 20
    // kinds, and do not cover them.
    const float col = static_cast<float>(i % 7), row = static_cast<float>(i / 7);
    g.transform().localPosition = {-1.9f + col * 0.63f, 2 - row * 0.55f, 0};
    g.addComponent<SpriteRenderer>(art.sprite("bubble_blue"));
    // The overlay is a child of the blue bubble and so shares its place; the higher sorting order
    // draws it on top.
    rt.createObject("over", &g).addComponent<SpriteRenderer>(art.sprite(overlay)).sortingOrder = 1;
    ++i;
  }
  auto& line = rt.createObject("aim").addComponent<LineRenderer>();
  line.points = {{0, -3, 0}, {1, -1, 0}, {-0.5f, 0.5f, 0}};
  line.setColor(Color(1, 1, 1, 0.7f));
  auto& fx = rt.createObject("sparks").addComponent<ParticleSystem>();
  fx.sprite = art.sprite("particle_spark");
  fx.transform().localPosition = {0, -2, 0};
  // Half a second of frames gives the particle system time to emit sparks before the picture is
  // taken.
  t.driver.runFor(0.5);

  auto shot = engine::testing::takeScreenshot(rt, "art_every_bubble_kind");
  ASSERT_TRUE(shot.ok());
  EXPECT_TRUE(std::filesystem::exists(shot.path));
  EXPECT_TRUE(engine::testing::looksDrawn(shot.image));
  // PNG is lossless, so the pixels read back must be equal to the captured ones, with no
  // tolerance.
  auto back = loadPng(shot.path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, shot.image.pixels) << "the PNG holds the captured frame";
}

}  // namespace
