/*
 * Builds small scenes in a TestRuntime, runs frames, captures a picture and checks its pixels. The
 * first test follows a picture from components through the capture to a PNG file and back. The
 * others cover the blank-picture check, a folder that cannot be written, and sprites with extreme
 * scales. Objects must be in place and the driver must have run before takeScreenshot is called,
 * where the scene matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>

#include "engine/art/Painter.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/Screenshot.h"

using namespace engine;

namespace {

/// A soft disc of one colour, painted in code.
SpritePtr disc(Color c) {
  art::Painter p(64, 64);
  // A radius of 28 around the centre leaves a clear margin of 4 pixels on each side.
  p.fill(art::shape::circle({32, 32}, 28), c);
  return Sprite::fromTexture(std::make_shared<const Texture>(p.toImage(), "disc"), 100);
}

TEST(Screenshot, SpritesLinesAndParticlesAreDrawnAndSaved) {
  engine::testing::TestRuntime t;
  auto& rt = t.runtime;
  auto& cam = rt.createObject("cam").addComponent<Camera>();
  cam.orthographicSize = 4;
  for (int i = 0; i < 20; ++i) {
    auto& g = rt.createObject("disc");
    // Twenty discs in rows of seven, so the last row has six. Odd rows move right by 0.315, half
    // the column spacing of 0.63.
    const float col = static_cast<float>(i % 7), row = static_cast<float>(i / 7);
    const float shift = static_cast<float>((i / 7) % 2) * 0.315f;
    g.transform().localPosition = {-1.9f + col * 0.63f + shift, 2 - row * 0.55f, 0};
    g.addComponent<SpriteRenderer>(disc(art::hsv(static_cast<float>(i) * 18.f, 0.8f, 0.9f)));
  }
  auto& line = rt.createObject("aim").addComponent<LineRenderer>();
  line.points = {{0, -3, 0}, {1, -1, 0}, {-0.5f, 0.5f, 0}};
  line.setColor(Color(1, 1, 1, 0.7f));
  auto& fx = rt.createObject("sparks").addComponent<ParticleSystem>();
  fx.sprite = disc(Color::white());
  fx.transform().localPosition = {0, -2, 0};
  // Gives the particle system time to emit before the capture.
  t.driver.runFor(0.5);

  auto shot = engine::testing::takeScreenshot(rt, "render_sprites_lines_particles");
  ASSERT_TRUE(shot.ok());
  EXPECT_TRUE(std::filesystem::exists(shot.path));
  EXPECT_TRUE(engine::testing::looksDrawn(shot.image));
  auto back = loadPng(shot.path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, shot.image.pixels) << "the PNG holds the captured frame";
}

TEST(Screenshot, BlankPicturesAreRecognised) {
  Image flat(64, 64, Image::pack(Color::hex(0x203040)));
  EXPECT_FALSE(engine::testing::looksDrawn(flat));
  Image ramp(64, 64);
  // Dividing by 63, the last index, makes both channels run from 0 to 1.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      ramp.at(x, y) = Image::pack(Color(static_cast<float>(x) / 63.f, static_cast<float>(y) / 63.f, 0.5f));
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
  // ok() reports the failed save, yet the captured image is still returned. The variable is
  // cleared before these checks so that later tests do not inherit it.
  EXPECT_FALSE(shot.ok());
  EXPECT_FALSE(shot.image.empty());
}

TEST(Screenshot, SpritesOfAbsurdScaleAreLeftOutAndTheRestIsDrawn) {
  // A sprite's pixels per unit may come from outside (a cache entry): tiny,
  // huge or not a number, it must neither overflow the rasteriser's pixel
  // sums nor make it resample a picture larger than any screen.
  const float absurd[] = {
      1e30f, 1e9f, 1e-3f, 1e-30f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  // At 1e-3 pixels per unit the 64-pixel disc would be 64,000 units wide, or 7,680,000 screen
  // pixels at 120 per unit; at 1e30 it shrinks to practically nothing.
  for (float ppu : absurd) {
    SCOPED_TRACE(ppu);
    engine::testing::TestRuntime t;
    auto& rt = t.runtime;
    rt.createObject("cam").addComponent<Camera>().orthographicSize = 4;  // 120 pixels per unit
    auto& fine = rt.createObject("fine");
    fine.transform().localPosition = {-1, 0, 0};
    fine.addComponent<SpriteRenderer>(disc(Color(1, 0, 0)));
    // Copies the sprite so that its scale can be changed before it is handed over as a SpritePtr.
    auto odd = std::make_shared<Sprite>(*disc(Color::white()));
    odd->pixelsPerUnit = ppu;
    auto& g = rt.createObject("odd");
    g.transform().localPosition = {1, 0, 0};
    g.addComponent<SpriteRenderer>(SpritePtr(odd));
    t.driver.step();
    auto shot = engine::testing::takeScreenshot(rt, "render_absurd_scale");
    ASSERT_TRUE(shot.ok());
    // The camera looks at the point drawn at (270, 480). One unit is 120 pixels, so x = -1 falls
    // at 150 and x = 1 at 390.
    const Color atFine = Image::unpack(shot.image.at(150, 480));
    EXPECT_GT(atFine.r, 0.9f);
    EXPECT_LT(atFine.g, 0.1f) << "the sprite beside it is drawn";
    // The pixel where the odd sprite would be centred must match the corner, which is plain
    // background.
    EXPECT_EQ(shot.image.at(390, 480), shot.image.at(10, 10)) << "the absurd one is not";
  }
}

}  // namespace
