/*
 * Checks what the render service hands to its backend, when it presents at all, and how the
 * headless backend turns a frame into pixels. Marker components put named quads into the draw
 * list, and RecordingBackend stores the texture names of the latest presented list and counts the
 * presents. Stepping the driver connects the two, so a test changes the scene, steps once and then
 * reads the Fixture's counters. The last test swaps in the headless backend and reads pixels from
 * a capture instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/FrameDriver.h"

using namespace engine;

namespace {

/// Backend that records what it was handed.
class RecordingBackend : public RenderBackend {
 public:
  // Both pointers refer to storage owned by the Fixture, since the backend itself is handed over
  // to the render service and is out of the test's reach afterwards.
  int* presents;
  std::vector<std::string>* order;
  RecordingBackend(int* p, std::vector<std::string>* o) : presents(p), order(o) {}
  Vec2 outputSize() const override { return {1080, 1920}; }
  void present(const DrawList& list, const Letterbox&, Color, Color) override {
    ++*presents;
    // Cleared on each present, so the vector describes the latest picture and not the whole run.
    order->clear();
    for (auto& it : list.items()) order->push_back(it.texture ? it.texture->name() : "-");
  }
  Image capture(const DrawList&, const Letterbox&, Color, Color) override { return Image(1, 1); }
  std::string describe() const override { return "recording"; }
};

/// Draws one named quad with a given key; `onCanvas` marks it as a UI graphic.
class Marker : public Drawable {
 public:
  Marker(std::string n, SortKey k, bool onCanvas = false)
      : tex(std::make_shared<Texture>(Image(1, 1), std::move(n))), key(k), canvas(onCanvas) {}
  std::shared_ptr<Texture> tex;
  SortKey key;
  bool canvas;
  Vec2 at{10, 10};
  void draw(DrawContext& ctx) override {
    // A 5 by 5 square listed around its edge from the corner at `at`. Changing `at` therefore
    // changes the vertices, which the skipping test relies on.
    Vertex c[4] = {{at, {}, {}}, {at + Vec2{5, 0}, {}, {}}, {at + Vec2{5, 5}, {}, {}}, {at + Vec2{0, 5}, {}, {}}};
    ctx.list.addQuad(key, tex.get(), c);
  }
  bool isCanvasGraphic() const override { return canvas; }
};

struct Fixture {
  engine::testing::TestRuntime t;
  int presents = 0;
  std::vector<std::string> order;
  RenderService& rs = t.runtime.service<RenderService>();
  // The backend goes in before any step, so the very first frame is already recorded.
  Fixture() { rs.setBackend(std::make_unique<RecordingBackend>(&presents, &order)); }
};

TEST(RenderService, DrawsInLayerThenOrderThenTreeOrder) {
  Fixture f;
  auto& rt = f.t.runtime;
  auto& a = rt.createObject("a");
  a.addComponent<Marker>("a-top", SortKey{10, 0});
  auto& child = rt.createObject("a/child", &a);
  child.addComponent<Marker>("child-bottom", SortKey{-5, 3});
  rt.createObject("b").addComponent<Marker>("b-top-later", SortKey{10, 0});
  rt.createObject("c").addComponent<Marker>("c-top-first", SortKey{10, -1});
  rt.createObject("d").addComponent<Marker>("d-ui-graphic", SortKey{0, 0}, /*canvas=*/true);
  auto& off = rt.createObject("off");
  off.addComponent<Marker>("hidden", SortKey{0, 0});
  off.setActive(false);
  rt.createObject("e").addComponent<Marker>("disabled", SortKey{0, 0}).setEnabled(false);
  f.t.driver.step();
  // Layer -5 comes first although its object is a child. Within layer 10, order -1 beats 0, and
  // the tie between the two {10, 0} quads falls to creation order in the tree. The canvas graphic,
  // the inactive object and the disabled component do not appear.
  EXPECT_EQ(f.order, (std::vector<std::string>{"child-bottom", "c-top-first", "a-top", "b-top-later"}));
}

TEST(SortingLayers, TheEngineNamesItsOwnAndAGameAddsItsLayers) {
  // Capturing starts before any layer is looked up, so the warning count below covers the whole
  // test.
  engine::log::Capture cap;
  struct Case {
    const char* name;
    int value;
  };
  for (const Case& c : {Case{"Default", 0}, Case{"UI", 1000}, Case{"Overlay", 2000}})
    EXPECT_EQ(SortingLayers::value(c.name), c.value) << c.name;
  EXPECT_FALSE(SortingLayers::defined("Far"));
  SortingLayers::define("Far", -50);
  SortingLayers::define("Near", 40);
  EXPECT_EQ(SortingLayers::value("Far"), -50);
  EXPECT_EQ(SortingLayers::value("Near"), 40);
  SortingLayers::define("Near", 45);  // defined again: the new place
  EXPECT_EQ(SortingLayers::value("Near"), 45);
  // A renderer on an unknown layer sorts as "Default"; the name is logged once.
  Fixture f;
  auto& a = f.t.runtime.createObject("a").addComponent<SpriteRenderer>();
  auto& b = f.t.runtime.createObject("b").addComponent<SpriteRenderer>();
  a.setSortingLayer("Missing");
  b.setSortingLayer("Missing");
  EXPECT_EQ(a.sortKey().layer, 0);
  EXPECT_EQ(a.sortingLayerName(), "Missing");
  EXPECT_EQ(cap.count("unknown sorting layer \"Missing\""), 1);
  b.setSortingLayer("Far");
  EXPECT_EQ(b.sortKey().layer, -50);
}

TEST(RenderService, SkipsPresentWhileNothingChanges) {
  Fixture f;
  auto& m = f.t.runtime.createObject("m").addComponent<Marker>("m", SortKey{});
  f.t.driver.step();
  EXPECT_EQ(f.presents, 1);
  f.t.driver.stepFrames(5);
  EXPECT_EQ(f.presents, 1) << "unchanged frames are not presented";
  // Five unchanged frames give five skips, so the counter advances once for each frame that was
  // not presented.
  EXPECT_EQ(f.rs.skippedCount(), 5u);
  m.at = {11, 10};
  f.t.driver.step();
  EXPECT_EQ(f.presents, 2) << "a moved quad is presented";
  f.rs.forceRedraw();
  f.t.driver.step();
  EXPECT_EQ(f.presents, 3) << "a forced redraw presents the same picture";
  // The forced redraw lasts for one frame. With nothing changed since, this step is skipped again
  // and the count stays at 3.
  f.t.driver.step();
  EXPECT_EQ(f.presents, 3);
  m.setEnabled(false);
  f.t.driver.step();
  EXPECT_EQ(f.presents, 4) << "removing the last item changes the picture";
}

TEST(RenderService, CameraBackgroundIsPartOfThePicture) {
  Fixture f;
  auto& cam = f.t.runtime.createObject("cam").addComponent<Camera>();
  f.t.driver.step();
  // Nothing is drawn in this scene, so the background colour is the only thing that can trigger
  // the second present.
  cam.backgroundColor = Color::hex(0x102030);
  f.t.driver.step();
  EXPECT_EQ(f.presents, 2);
}

TEST(HeadlessBackend, RasterisesSpritesIntoTheViewport) {
  engine::testing::TestRuntime t;
  auto& rs = t.runtime.service<RenderService>();
  rs.setBackend(std::make_unique<platform::HeadlessBackend>(Vec2{270, 600}));  // taller: bars top and bottom
  auto& cam = t.runtime.createObject("cam").addComponent<Camera>();
  cam.backgroundColor = Color::hex(0x0000ff);
  // Bar, background and sprite get three different colours, so each sampled pixel tells which
  // region it fell in.
  rs.barColor = Color::black();
  auto tex = std::make_shared<Texture>(Image(4, 4, Image::pack(Color::white())), "white");
  auto& sr = t.runtime.createObject("s").addComponent<SpriteRenderer>(Sprite::fromTexture(tex, 4));  // 1x1 unit
  sr.color = Color(1, 0, 0);
  // The capture is taken without stepping the driver first, so it has to collect the current scene
  // itself.
  Image img = rs.capture();
  ASSERT_EQ(img.width, 270);
  ASSERT_EQ(img.height, 600);
  // Viewport 270x480 centred: 60 px bars. 1 unit = 48 px around the centre.
  EXPECT_EQ(img.at(135, 300), Image::pack(Color(1, 0, 0))) << "sprite tinted red at the centre";
  EXPECT_EQ(img.at(10, 100), Image::pack(Color::hex(0x0000ff))) << "camera background inside the viewport";
  EXPECT_EQ(img.at(10, 20), Image::pack(Color::black())) << "bar above the viewport";
  // The sprite reaches 48 / 2 = 24 px to either side of the centre, so a sample 30 px to the right
  // lies just outside it.
  EXPECT_EQ(img.at(135 + 30, 300), Image::pack(Color::hex(0x0000ff))) << "outside the 48 px sprite";
}

}  // namespace
