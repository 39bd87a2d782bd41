/*
 * Checks the pure layout calculations with tables of inputs and expected results; no scene or
 * runtime is needed. The cases cover panel scaling, fitting an image to the screen, sizing a box
 * to its text and finding the centre of a rectangle from its corners. Expected values refer to a
 * design size of 1080 x 1920.
 */
#include <gtest/gtest.h>

#include "foundation/ui/WidgetGeometry.h"

namespace {

using engine::Vec2;
using engine::Vec3;
namespace wg = widget_geometry;

TEST(WidgetGeometry, PanelScaleByMode) {
  struct Case {
    PanelScaleMode mode;
    Vec2 root;
    float scale;
  };
  // The results for Both match the smaller of width / 1080 and height / 1920: 720 x 1920 gives
  // min(0.6667, 1), and 1440 x 1920 gives min(1.3333, 1). The other modes look at one axis or at
  // none.
  const Case cases[] = {
      {PanelScaleMode::Both, {1080, 2400}, 1.0f},    {PanelScaleMode::Both, {1440, 1920}, 1.0f},
      {PanelScaleMode::Both, {720, 1920}, 0.6667f},  {PanelScaleMode::Horizontal, {540, 1920}, 0.5f},
      {PanelScaleMode::Vertical, {1080, 960}, 0.5f}, {PanelScaleMode::None, {100, 100}, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(wg::panelScale(c.mode, c.root), c.scale, 1e-4) << c.root.x << "x" << c.root.y;
}

TEST(WidgetGeometry, AspectFitWidensToTheAspectButNeverBelowTheScreen) {
  struct Case {
    Vec2 screen;
    Vec2 image;
    float heightFactor;
  };
  // The width is the larger of the screen width and height / 0.5625. For 2400 x 1080 the quotient
  // is 1920, so the width stays 2400; for 1080 x 2400 it is about 4267. The factor is height /
  // 1920, here 1.25, 0.5625 and 1.
  const Case cases[] = {
      {{1080, 2400}, {2400 / 0.5625f, 2400}, 2400 / 1920.f},
      {{2400, 1080}, {2400, 1080}, 1080 / 1920.f},
      {{1080, 1920}, {1920 / 0.5625f, 1920}, 1.0f},
  };
  for (const Case& c : cases) {
    wg::AspectFit f = wg::aspectFit(c.screen, 0.5625f);
    EXPECT_NEAR(f.imageSize.x, c.image.x, 0.01);
    EXPECT_NEAR(f.imageSize.y, c.image.y, 0.01);
    EXPECT_NEAR(f.bottomScale.y, c.heightFactor, 1e-5);
    EXPECT_NEAR(f.textScale.x, c.heightFactor, 1e-5);
    // The factor goes to one axis of each scale, y for the bottom and x for the text. The other
    // axis stays at 1.
    EXPECT_EQ(f.bottomScale.x, 1);
    EXPECT_EQ(f.textScale.y, 1);
  }
}

TEST(WidgetGeometry, FitToTextClampsAndPads) {
  struct Case {
    const char* what;
    wg::TextFit fit;
    Vec2 preferred;
    Vec2 size;
  };
  // The text size is limited first and padded afterwards: a width of 1500 is cut to the default
  // maximum of 1000, and the padding of 20 makes it 1020. An axis that is not resized keeps its
  // ownSize, without any padding.
  const Case cases[] = {
      {"both axes", {.ownSize = {10, 10}, .padding = {20, 10}}, {300, 50}, {320, 60}},
      {"wider than the max", {.ownSize = {10, 10}, .padding = {20, 10}}, {1500, 50}, {1020, 60}},
      {"smaller than the min", {.ownSize = {10, 10}, .padding = {0, 0}, .minSize = {100, 40}}, {30, 20}, {100, 40}},
      {"horizontal only keeps the height",
       {.ownSize = {10, 77}, .padding = {20, 10}, .axes = ResizeMode::Horizontal},
       {300, 50},
       {320, 77}},
      {"vertical only keeps the width",
       {.ownSize = {400, 10}, .padding = {20, 10}, .axes = ResizeMode::Vertical},
       {300, 50},
       {400, 60}},
  };
  for (const Case& c : cases) {
    Vec2 s = wg::fitToText(c.fit, c.preferred);
    EXPECT_FLOAT_EQ(s.x, c.size.x) << c.what;
    EXPECT_FLOAT_EQ(s.y, c.size.y) << c.what;
  }
}

TEST(WidgetGeometry, FitBoxLimitsFollowTheControlledAxes) {
  wg::TextFit f{.ownSize = {200, 80}, .padding = {20, 10}, .axes = ResizeMode::Vertical};
  // The width is not controlled here, so both limits are what the box leaves for text: 200 - 20 =
  // 180. The controlled height runs from 0 to infinity.
  EXPECT_FLOAT_EQ(f.minX(), 180);
  EXPECT_FLOAT_EQ(f.maxX(), 180);
  EXPECT_FLOAT_EQ(f.minY(), 0);
  EXPECT_TRUE(std::isinf(f.maxY()));
}

TEST(WidgetGeometry, CornersCentre) {
  // A 200 x 100 rectangle whose bottom-left corner is at (10, 20).
  std::array<Vec3, 4> c = {Vec3{10, 20}, Vec3{10, 120}, Vec3{210, 120}, Vec3{210, 20}};
  Vec2 m = wg::cornersCentre(c);
  // Halfway between opposite corners: (10 + 210) / 2 = 110, and (20 + 120) / 2 = 70 for y.
  EXPECT_FLOAT_EQ(m.x, 110);
  EXPECT_FLOAT_EQ(m.y, 70);
}

}  // namespace
