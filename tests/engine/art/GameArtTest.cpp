/*
 * Asks GameArt for sprites by name and checks their world size, visible pixels, caching, slicing
 * and the result for an unknown name, then checks the Painter's coverage at the edge of a circle.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/art/GameArt.h"
#include "engine/art/Painter.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::art;

namespace {

// 128 px must come out as 0.63 world units, about 203 px per unit, so sprites laid over one
// another match in size.
TEST(GameArt, BubbleSizedSpritesAreBubbleWideInWorldUnits) {
  GameArt art;
  for (const char* n : {"bubble_red", "special_bomb", "blocker_iron", "cover_ice", "booster_hook", "bubble_recipe"}) {
    SpritePtr s = art.sprite(n);
    EXPECT_EQ(s->rect.w, 128) << n;
    EXPECT_NEAR(s->worldSize().x, 0.63f, 1e-4) << n;
    EXPECT_NEAR(s->worldSize().y, 0.63f, 1e-4) << n;
  }
  EXPECT_NEAR(art.sprite("overlay_wings")->worldSize().y, 0.63f, 1e-4);
}

TEST(GameArt, EveryNameIsPaintedOnceAndCached) {
  GameArt art;
  std::set<std::string> unique(GameArt::names().begin(), GameArt::names().end());
  EXPECT_EQ(unique.size(), GameArt::names().size());
  for (const std::string& n : GameArt::names()) {
    SpritePtr s = art.sprite(n);
    ASSERT_TRUE(s && s->texture) << n;
    EXPECT_EQ(s->name, n);
    // Something clearly visible is painted.
    int opaque = 0;
    // Alpha is the top byte of a pixel; above 100 of 255 counts as visible.
    for (auto p : s->texture->image().pixels) opaque += (p >> 24) > 100;
    EXPECT_GT(opaque, 0) << n;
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
  // A missing name still gives a sprite that can be used, and the log tells which name it was.
  ASSERT_TRUE(s);
  EXPECT_TRUE(cap.contains("no_such_sprite"));
}

TEST(Painter, EdgesAreAntiAliased) {
  Painter p(32, 32);
  p.fill(shape::circle({16, 16}, 10), Color::white());
  Image img = p.toImage();
  // (16, 16) lies next to the circle's centre and (0, 0) about 22 px from it, far outside the
  // radius of 10, so alpha must be exactly 255 and 0.
  EXPECT_EQ(img.at(16, 16) >> 24, 255u);
  EXPECT_EQ(img.at(0, 0) >> 24, 0u);
  // A pixel whose centre lies on the edge is about half covered.
  std::uint32_t edge = img.at(25, 16) >> 24;  // centre at x = 25.5, 9.5 px from the centre
  EXPECT_GT(edge, 64u);
  EXPECT_LT(edge, 255u);
}

}  // namespace
