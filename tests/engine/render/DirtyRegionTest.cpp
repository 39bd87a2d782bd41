// Blits, pre-scaled images and dirty-region frames on the headless backend.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/art/Painter.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/Resample.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

using namespace engine;

namespace {

// The radius is 0.44 of the size, which leaves a transparent margin: about 3.8 pixels on each side
// at 64. The rim therefore has soft, partly transparent pixels.
SpritePtr disc(Color c, int px = 64) {
  art::Painter p(px, px);
  const float size = static_cast<float>(px);
  p.fill(art::shape::circle({size / 2, size / 2}, size * 0.44f), c);
  return Sprite::fromTexture(std::make_shared<const Texture>(p.toImage(), "disc"), 100);
}

SpritePtr solid(Color c, int w, int h, float ppu = 100) {
  return Sprite::fromTexture(std::make_shared<const Texture>(Image(w, h, Image::pack(c)), "solid"), ppu);
}

// Gives the largest difference among the four 8-bit channels, alpha included. The casts to int
// come before the subtraction, which would wrap around in unsigned arithmetic.
int channelDiff(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int s = 0; s < 32; s += 8)
    d = std::max(d, std::abs(static_cast<int>((a >> s) & 0xff) - static_cast<int>((b >> s) & 0xff)));
  return d;
}

/// Pixels differing by more than `tolerance` in some channel.
int differingPixels(const Image& a, const Image& b, int tolerance = 2) {
  // A size mismatch gives -1, which cannot pass for zero differing pixels.
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) n += channelDiff(a.pixels[i], b.pixels[i]) > tolerance ? 1 : 0;
  return n;
}

// ---- resampling ----------------------------------------------------------------

TEST(Resample, UniformColourStaysUniformAtAnyScale) {
  Image src(16, 16, Image::pack(Color(0.2f, 0.6f, 0.9f)));
  // Covers the same size, uneven shrinking, uneven growing and a single pixel. A filter whose
  // weights do not sum to one would shift the colour, and the tolerance of 1 allows for rounding.
  for (auto [w, h] : {std::pair{16, 16}, {5, 7}, {40, 33}, {1, 1}}) {
    Image out = resampleRegion(src, {0, 0, 16, 16}, w, h);
    ASSERT_EQ(out.width, w);
    ASSERT_EQ(out.height, h);
    for (std::uint32_t p : out.pixels) EXPECT_LE(channelDiff(p, src.pixels[0]), 1) << w << "x" << h;
  }
}

TEST(Resample, TransparentNeighboursDoNotDarkenEdges) {
  Image src(8, 8, 0);  // transparent black
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x) src.at(x, y) = Image::pack(Color::white());
  // Going from 8 to 3 makes an output pixel span about 2.67 source pixels, so the outer ones mix
  // white with transparent black. Averaging colours without weighing them by alpha would turn them
  // grey.
  Image out = resampleRegion(src, {0, 0, 8, 8}, 3, 3);
  for (std::uint32_t p : out.pixels) {
    // A fully transparent pixel has no visible colour, so its colour bits are free.
    if ((p >> 24) == 0) continue;
    EXPECT_EQ(p & 0xffffff, 0xffffffu) << "colour stays white where some alpha remains";
  }
}

TEST(Resample, ReadsOnlyTheRegionAndMirrorsOnFlip) {
  // Red left half, blue right half: an atlas of two sprites.
  Image src(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) src.at(x, y) = Image::pack(x < 4 ? Color(1, 0, 0) : Color(0, 0, 1));
  // Enlarging 4 to 9 makes the filter look past the last red column. It has to stop at the
  // region's edge, since the next column in the image is blue.
  Image left = resampleRegion(src, {0, 0, 4, 4}, 9, 9);
  for (std::uint32_t p : left.pixels) EXPECT_EQ(p, Image::pack(Color(1, 0, 0))) << "no blue bleeds in";
  Image gradient(4, 1);
  for (int x = 0; x < 4; ++x) gradient.at(x, 0) = Image::pack(Color(static_cast<float>(x) / 3.f, 0, 0));
  // The output has the region's own size, so pixels pass through one to one and the mirrored copy
  // can be compared exactly: column 0 must equal column 3.
  Image plain = resampleRegion(gradient, {0, 0, 4, 1}, 4, 1);
  Image flipped = resampleRegion(gradient, {0, 0, 4, 1}, 4, 1, true, false);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(plain.at(x, 0), flipped.at(3 - x, 0));
  // A region of zero width gives an empty image.
  EXPECT_TRUE(resampleRegion(src, {0, 0, 0, 4}, 4, 4).empty());
  EXPECT_TRUE(isOpaque(src));
  EXPECT_FALSE(isOpaque(Image(2, 2, 0)));
}

// ---- blits and triangles -------------------------------------------------------

struct Stage {
  engine::testing::TestRuntime t;
  // Bound to the runtime above, so t has to be declared before it.
  RenderService& rs = t.runtime.service<RenderService>();
  // Not owned: the render service takes the backend, and this pointer stays usable while the
  // service keeps it.
  platform::HeadlessBackend* backend = nullptr;
  Camera* cam = nullptr;
  // A quarter of the 1080x1920 logical screen. With size 5 the 480 rows show 10 units, so a unit
  // is 48 pixels and the world origin lies at (135, 240).
  explicit Stage(Vec2 size = {270, 480}) {
    auto b = std::make_unique<platform::HeadlessBackend>(size);
    backend = b.get();
    rs.setBackend(std::move(b));
    cam = &t.runtime.createObject("cam").addComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::hex(0x203040);
  }
  // Renders without stepping the runtime. A caller that needs an unchanged scene drawn again has
  // to call forceRedraw first.
  Image frame() {
    rs.renderFrame();
    return backend->pixels();
  }
};

TEST(Rasterizer, UnrotatedSpritesAreBlitsAndRotatedOnesTriangles) {
  Stage s;
  auto& g = s.t.runtime.createObject("s");
  g.addComponent<SpriteRenderer>(disc(Color(1, 0, 0)));
  s.frame();
  EXPECT_GT(s.backend->rasterizer()->lastBlits(), 0);
  EXPECT_EQ(s.backend->rasterizer()->lastTriangleItems(), 0);
  g.transform().localEulerAngles = {0, 0, 30};
  // Makes the next frame draw the whole scene, so the counters below describe all of it.
  s.rs.forceRedraw();
  s.frame();
  EXPECT_EQ(s.backend->rasterizer()->lastBlits(), 0);
  // The single sprite accounts for the one item, so the background clear is not counted as
  // triangles.
  EXPECT_EQ(s.backend->rasterizer()->lastTriangleItems(), 1);
}

TEST(Rasterizer, BlitsShowWhatTrianglesShow) {
  // Scaled up, scaled down, flipped, tinted, and a stretched 9-slice: the same
  // picture on both paths, up to filtering at the edges.
  Stage s;
  auto& rt = s.t.runtime;
  auto& big = rt.createObject("big").addComponent<SpriteRenderer>(disc(Color(1, 0.5f, 0)));
  big.transform().localPosition = {-1.5f, 2, 0};
  big.transform().localScale = {2.5f, 2.5f, 1};
  auto& small = rt.createObject("small").addComponent<SpriteRenderer>(disc(Color(0, 0.8f, 0.2f), 128));
  small.transform().localPosition = {1.5f, 2, 0};
  small.transform().localScale = {0.4f, 0.4f, 1};
  art::Painter halves(32, 16);
  halves.fill(art::shape::roundRect({0, 0, 16, 16}, 0), Color(1, 1, 0));
  // Yellow on the left and cyan on the right, so mirroring can be seen by colour.
  halves.fill(art::shape::roundRect({16, 0, 16, 16}, 0), Color(0, 1, 1));
  auto& flipped = rt.createObject("flip").addComponent<SpriteRenderer>(
      Sprite::fromTexture(std::make_shared<const Texture>(halves.toImage(), "halves"), 16));
  flipped.flipX = true;
  flipped.color = Color(1, 1, 1, 0.8f);
  flipped.transform().localPosition = {0, 0, 0};
  // A separate Sprite made from the one solid returns, so that borders can be set on it.
  auto panel = std::make_shared<Sprite>(*solid(Color(0.9f, 0.9f, 0.8f), 48, 48));
  // Borders of 12 on a 48 pixel image leave a 24 pixel middle to stretch to the panel's size.
  panel->borderL = panel->borderR = panel->borderT = panel->borderB = 12;
  auto& sliced = rt.createObject("panel").addComponent<SpriteRenderer>(panel);
  sliced.size = {3, 1};
  sliced.transform().localPosition = {0, -2.5f, 0};

  Image blitted = s.frame();
  // Switches to triangles after the first picture has been taken. The scene itself is unchanged,
  // so without a forced redraw the blitted picture could simply stay and be compared with itself.
  s.backend->rasterizer()->setOptions({.blits = false});
  s.rs.forceRedraw();
  Image triangles = s.frame();
  // Sample the middles of the pieces.
  for (auto [x, y] : {std::pair{75, 144}, {195, 144}, {125, 240}, {145, 240}, {135, 360}, {100, 360}}) {
    EXPECT_LE(channelDiff(blitted.at(x, y), triangles.at(x, y)), 6) << x << "," << y;
  }
  // The flip: the left half shows cyan.
  Color left = Image::unpack(blitted.at(127, 240));
  // Cyan at 0.8 alpha over the background gives red near 0.03 and green near 0.84. Yellow, seen if
  // the flip were missed, would give red near 0.83.
  EXPECT_LT(left.r, 0.5f);
  EXPECT_GT(left.g, 0.5f);
  // A fiftieth of 270x480 is 2592 pixels, room for rims that the two paths filter differently.
  EXPECT_LE(differingPixels(blitted, triangles, 40), blitted.width * blitted.height / 50)
      << "only edge pixels may differ much";
}

TEST(Rasterizer, TranslucentShapesBlendOverWhatIsBelow) {
  // An untextured line after the clear: it used to be drawn with the clear's
  // no-blend mode, opaque.
  Stage s;
  auto& line = s.t.runtime.createObject("line").addComponent<LineRenderer>();
  // One unit is 48 pixels here, so the sampled pixel lies well inside the line, which passes
  // through the world origin at (135, 240).
  line.width = 1;
  line.setColor(Color(1, 1, 1, 0.5f));
  line.points = {{-2, -1, 0}, {2, 1, 0}};
  Image img = s.frame();
  Color c = Image::unpack(img.at(135, 240));
  Color bg = Color::hex(0x203040);
  // Half white over the background's red of about 0.125 gives 0.56. An opaque line would give 1.
  EXPECT_NEAR(c.r, (1 + bg.r) / 2, 0.02f);
  EXPECT_NEAR(c.b, (1 + bg.b) / 2, 0.02f);
}

// ---- dirty regions -------------------------------------------------------------

TEST(DirtyRegions, FramesEqualAFullRedrawOfTheSameScene) {
  Stage s({360, 640});
  auto& rt = s.t.runtime;
  auto& bg = rt.createObject("bg").addComponent<SpriteRenderer>(solid(Color(0.2f, 0.3f, 0.6f), 4, 4));
  // The view is 10 units high and 5.625 wide, so this covers the whole screen. Redrawing any part
  // then has to bring back the background as well as the item that changed.
  bg.size = {6, 10};
  std::vector<Transform*> bubbles;
  for (int i = 0; i < 24; ++i) {
    auto& g = rt.createObject("b");
    // Six columns by four rows. The integer division i / 6 gives the row, so bubble 7 is in column
    // 1 of row 1, at (-1.3, 3.2).
    g.transform().localPosition = {-2.2f + static_cast<float>(i % 6) * 0.9f, 4 - static_cast<float>(i / 6) * 0.8f, 0};
    g.addComponent<SpriteRenderer>(disc(art::hsv(static_cast<float>(i) * 15.f, 0.8f, 0.9f)));
    // These pointers do not own the objects. Entry 3 must not be used after the step that destroys
    // its object.
    bubbles.push_back(&g.transform());
  }
  auto& aim = rt.createObject("aim").addComponent<LineRenderer>();
  aim.width = 0.08f;
  aim.setColor(Color(1, 1, 1, 0.6f));
  aim.points = {{0, -4, 0}, {1, 0, 0}};
  auto& canvasObj = rt.createObject("Canvas");
  auto& canvas = canvasObj.addComponent<ui::Canvas>();
  canvas.referenceResolution = {1080, 1920};
  auto& label = ui::createUiObject("Score", canvasObj).addComponent<ui::Text>();
  label.text = "0";
  label.fontSize = 60;
  ui::rectOf(label.gameObject()).setAnchoredPosition({0, 800});
  ui::rectOf(label.gameObject()).sizeDelta = {600, 100};
  auto& shade = ui::createUiObject("Shade", canvasObj).addComponent<ui::Image>();
  shade.color = Color(0, 0, 0, 0.3f);
  ui::rectOf(shade.gameObject()).sizeDelta = {300, 200};
  ui::rectOf(shade.gameObject()).setAnchoredPosition({-300, -600});
  // Draws the starting scene, so the first change below is compared with a finished frame.
  s.t.driver.step();

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The changes build on one another: a later step starts from the scene the earlier ones left.
  std::vector<Step> steps = {
      {"a bubble moves",
       [&] {
         bubbles[7]->localPosition += Vec3{0.3f, -0.2f, 0};
       }},
      {"the aim swings",
       [&] {
         aim.points[1] = {-1.2f, 0.3f, 0};
       }},
      {"the score changes", [&] { label.text = "1250"; }},
      {"a bubble is removed", [&] { rt.destroy(bubbles[3]->gameObject()); }},
      {"the shade fades and moves",
       [&] {
         shade.color.a = 0.6f;
         ui::rectOf(shade.gameObject()).setAnchoredPosition({-250, -560});
       }},
      {"a bubble rotates over others",
       [&] {
         bubbles[10]->localEulerAngles = {0, 0, 20};
       }},
  };
  auto presents = s.rs.presentCount();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    s.t.driver.step();
    s.t.driver.step();  // a destroyed object goes at the end of its frame
    ASSERT_GT(s.rs.presentCount(), presents) << "the change was drawn";
    presents = s.rs.presentCount();
    // A reference to the service's own record, so it is checked before the forced frame below can
    // replace it.
    const Damage& d = s.rs.lastDamage();
    EXPECT_FALSE(d.full) << "a small change redraws a part";
    // A full redraw would also give a matching picture, so the area is held under a quarter of the
    // screen to show that only a part was drawn.
    EXPECT_LT(totalArea(d.rects), 0.25f * s.rs.screen().width() * s.rs.screen().height());
    // Copied before the forced redraw, which draws over the same backend.
    Image partial = s.backend->pixels();
    s.rs.forceRedraw();
    s.rs.renderFrame();
    Image whole = s.backend->pixels();
    // The forced frame may have been presented as well. Without reading the count again, the next
    // step could pass its check before its own change had been drawn.
    presents = s.rs.presentCount();
    EXPECT_EQ(differingPixels(partial, whole), 0);
  }
}

TEST(DirtyRegions, NothingIsDrawnWhenNothingChangedAndAllWhenTheClearColourDoes) {
  Stage s;
  s.t.runtime.createObject("s").addComponent<SpriteRenderer>(disc(Color(1, 0, 0)));
  s.t.driver.step();
  auto presents = s.rs.presentCount();
  // Frames still run, but an unchanged scene must not be presented again.
  s.t.driver.stepFrames(3);
  EXPECT_EQ(s.rs.presentCount(), presents);
  s.cam->backgroundColor = Color(0, 1, 0);
  s.t.driver.step();
  // The clear colour shows wherever no item covers it, so changing it calls for a full redraw.
  EXPECT_TRUE(s.rs.lastDamage().full);
  // A pixel near the corner, far from the disc in the middle, which has a radius of about 14
  // pixels.
  EXPECT_EQ(s.backend->pixels().at(5, 5), Image::pack(Color(0, 1, 0)));
}

// The scene goes back to what was last presented, so the next frame may find nothing to draw. If
// the capture had replaced the kept picture or the list used for comparison, the moved sprite
// could remain visible.
TEST(DirtyRegions, ACaptureInBetweenLeavesTheKeptFrameRight) {
  Stage s;
  auto& g = s.t.runtime.createObject("s");
  g.addComponent<SpriteRenderer>(disc(Color(1, 0, 0)));
  s.t.driver.step();
  g.transform().localPosition = {1, 0, 0};
  Image captured = s.rs.capture();  // draws the moved sprite, not presented
  g.transform().localPosition = {0, 0, 0};
  s.t.driver.step();  // back where the last presented frame had it
  s.rs.forceRedraw();
  // Taken before renderFrame draws the full picture it is compared with.
  Image kept = s.backend->pixels();
  s.rs.renderFrame();
  EXPECT_EQ(differingPixels(kept, s.backend->pixels()), 0);
  // Shows that the capture really drew something else, without which the comparison above would
  // prove nothing.
  EXPECT_GT(differingPixels(captured, kept), 0);
}

}  // namespace
