/*
 * Checks the mapping between world, logical screen, output pixels and window points, and which
 * camera counts as the main one. The camera tests build small scenes in a test runtime and compare
 * positions both ways. The main camera tests change the object tree step by step and ask again
 * after each change, so a stale answer would show. The letterbox and screen tests need no runtime
 * and work on plain sizes.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/testing/FrameDriver.h"

using namespace engine;

namespace {

// World y grows upwards and screen y downwards, so a higher world point has a smaller screen y.
struct CameraCase {
  const char* what;
  Vec2 camPos;
  float size;
  Vec2 world;
  Vec2 screen;
};

class CameraMapping : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraMapping, WorldToScreenAndBack) {
  const CameraCase& c = GetParam();
  engine::testing::TestRuntime t;
  auto& cam = t.runtime.createObject("cam").addComponent<Camera>();
  cam.transform().localPosition = Vec3{c.camPos, -10};
  // This is half the visible height in world units: size 5 shows 10 units over 1920 pixels, or 192
  // pixels per unit.
  cam.orthographicSize = c.size;
  // For world (1, 1) with the camera at the origin, x is 540 + 192 = 732 and y is 960 - 192 = 768.
  Vec2 s = cam.worldToScreen(c.world);
  EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.what;
  EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.what;
  Vec3 back = cam.screenToWorld(c.screen);
  EXPECT_NEAR(back.x, c.world.x, 1e-4) << c.what;
  EXPECT_NEAR(back.y, c.world.y, 1e-4) << c.what;
}

// Reference screen 1080x1920; size 5 → 192 px per unit.
INSTANTIATE_TEST_SUITE_P(Camera, CameraMapping,
                         ::testing::Values(CameraCase{"centre", {0, 0}, 5, {0, 0}, {540, 960}},
                                           CameraCase{"top edge", {0, 0}, 5, {0, 5}, {540, 0}},
                                           CameraCase{"bottom-left corner", {0, 0}, 5, {-2.8125f, -5}, {0, 1920}},
                                           CameraCase{"y up is screen up", {0, 0}, 5, {1, 1}, {732, 768}},
                                           CameraCase{"moved camera", {3, -2}, 5, {3, -2}, {540, 960}},
                                           CameraCase{"smaller size zooms in", {0, 0}, 2.5f, {1, 0}, {924, 960}}));

TEST(Camera, PixelSizeAndViewFollowScreen) {
  engine::testing::TestRuntime t;
  t.runtime.service<Screen>().setSize({1080, 1920});
  auto& cam = t.runtime.createObject("cam").addComponent<Camera>();
  cam.orthographicSize = 8;
  // Size 8 shows 16 units over 1920 pixels, so a unit is 120 pixels and the 1080 pixel width holds
  // 9 units.
  EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 120);
  EXPECT_FLOAT_EQ(cam.pixelSizeWorld(), 1.f / 120);
  auto r = cam.viewRect();
  EXPECT_FLOAT_EQ(r.h, 16);
  EXPECT_FLOAT_EQ(r.w, 9);
  EXPECT_FLOAT_EQ(r.x, -4.5f);
}

// A camera drops out both when it is disabled itself and when its object is inactive. With none
// left the result is null.
TEST(Camera, MainIsFirstEnabledCamera) {
  engine::testing::TestRuntime t;
  auto& a = t.runtime.createObject("a").addComponent<Camera>();
  auto& b = t.runtime.createObject("b").addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &a);
  a.setEnabled(false);
  EXPECT_EQ(Camera::main(), &b);
  b.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, MainFollowsTreeOrderThroughEveryChange) {
  engine::testing::TestRuntime t;
  Runtime& rt = t.runtime;
  GameObject& keptObj = rt.createObject("kept");
  keptObj.dontDestroyOnLoad();
  auto& kept = keptObj.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &kept);
  // Created after the kept object, yet its cameras come first, so creation order alone does not
  // decide.
  GameObject& parent = rt.createObject("parent");
  GameObject& child = rt.createObject("child", &parent);
  auto& inChild = child.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &inChild) << "the loaded scene before the kept objects";
  auto& onParent = parent.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &onParent) << "an object's own before its children's";
  parent.setActive(false);
  EXPECT_EQ(Camera::main(), &kept);
  parent.setActive(true);
  EXPECT_EQ(Camera::main(), &onParent);
  GameObject& sibling = rt.createObject("sibling");
  auto& onSibling = sibling.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &onParent);
  // Moves the object ahead of the parent among the roots, which changes the main camera without
  // adding or removing one.
  sibling.setAsFirstSibling();
  EXPECT_EQ(Camera::main(), &onSibling);
  rt.destroy(sibling);
  // Destruction takes effect during the frame, so the tree is checked after a step.
  t.driver.step();
  EXPECT_EQ(Camera::main(), &onParent);
  onParent.setEnabled(false);
  EXPECT_EQ(Camera::main(), &inChild);
  auto& second = child.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &inChild) << "the first of one object's cameras";
  rt.destroy(inChild);
  t.driver.step();
  EXPECT_EQ(Camera::main(), &second);
  // The child becomes a root of its own, so it no longer follows the parent as a descendant.
  // Enabling the parent's camera then shows which of the two roots comes first.
  child.setParent(nullptr);
  onParent.setEnabled(true);
  EXPECT_EQ(Camera::main(), &onParent) << "moved behind the parent";
  rt.shutdown();
  // After shutdown the lookup must not return a camera that belonged to the runtime.
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Letterbox, FitsPortraitIntoAnyOutput) {
  struct Case {
    Vec2 out;
    float scale;
    Vec2 offset;
  } cases[] = {
      {{540, 960}, 0.5f, {0, 0}},     // exact 9:16
      {{1000, 960}, 0.5f, {230, 0}},  // too wide: bars left and right
      {{540, 1200}, 0.5f, {0, 120}},  // too tall: bars top and bottom
      {{2160, 3840}, 2.f, {0, 0}},    // high DPI
  };
  for (auto& c : cases) {
    // The smaller of the two axis ratios is the scale, and the space left over is split evenly.
    // For 1000x960 the scale is 0.5, the picture is 540 wide, and (1000 - 540) / 2 gives 230.
    Letterbox b = Letterbox::fit({1080, 1920}, c.out);
    EXPECT_FLOAT_EQ(b.scale, c.scale) << c.out.x << "x" << c.out.y;
    EXPECT_FLOAT_EQ(b.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(b.offset.y, c.offset.y);
    Vec2 p = b.toLogical(b.toOutput({100, 200}));
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 200, 1e-3);
  }
}

TEST(Screen, WindowPointsMapToLogicalPixelsOnHighDpi) {
  Screen s;
  // 500x960 points window, 2x pixels: 1000x1920 output, 9:16 viewport 1080*... fits by height.
  s.setOutput({500, 960}, {1000, 1920});
  // viewport: scale min(1000/1080, 1920/1920) = 0.9259; offset y = (1920 - 1777.8)/2
  Vec2 centre = s.windowToScreen({250, 480});
  EXPECT_NEAR(centre.x, 540, 0.01);
  EXPECT_NEAR(centre.y, 960, 0.01);
  Vec2 w = s.screenToWindow({540, 960});
  EXPECT_NEAR(w.x, 250, 0.01);
  EXPECT_NEAR(w.y, 480, 0.01);
  // The letterbox offset is in output pixels, so it is halved to get window points: about 71.1
  // pixels is 35.6 points.
  Vec2 topLeft = s.windowToScreen({0, s.letterbox().offset.y / 2});
  EXPECT_NEAR(topLeft.x, 0, 0.01);
  EXPECT_NEAR(topLeft.y, 0, 0.01);
}

}  // namespace
