/*
 * Checks how a UI rect gets its size and place from anchors, pivot and size delta, and how a
 * canvas maps its units to the screen or to a camera's world. A test builds a UiFixture, hangs
 * boxes under its canvas, changes some fields and reads back rect(), anchoredPosition(),
 * worldCorners() or scaleFactor(). The tests ask for no layout pass between a change and a
 * reading, so the getters must answer from the current values.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

constexpr float kEps = 1e-3f;

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPos, sizeDelta;
  RectF expectInParent;  // rect in the parent's local space (parent 400x200, pivot centre)
};

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, PlacesRectInsideParent) {
  const LayoutCase& c = GetParam();
  UiFixture f;
  GameObject& parent = f.box("Parent", {0, 0}, {400, 200});
  GameObject& child = createUiObject("Child", parent);
  auto& rt = rectOf(child);
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.sizeDelta = c.sizeDelta;
  rt.setAnchoredPosition(c.anchoredPos);

  // rect() is relative to the pivot, so the local position is added to reach the parent's space.
  // In "top-left corner" the anchor is at (-200, 100), the pivot lands at (-190, 90), and the rect
  // (0, -20, 50, 20) becomes (-190, 70, 50, 20).
  RectF r = rt.rect();
  Vec2 origin = child.transform().localPosition.xy();
  EXPECT_NEAR(origin.x + r.x, c.expectInParent.x, kEps);
  EXPECT_NEAR(origin.y + r.y, c.expectInParent.y, kEps);
  EXPECT_NEAR(r.w, c.expectInParent.w, kEps);
  EXPECT_NEAR(r.h, c.expectInParent.h, kEps);
  EXPECT_NEAR(rt.anchoredPosition().x, c.anchoredPos.x, kEps);
}

// The size delta is added to the span between the anchors. "stretch inset" spans the whole
// 400x200, so -20 and -40 leave 380x160; where both anchors are one point the span is zero and the
// delta is the size itself.
INSTANTIATE_TEST_SUITE_P(
    Ui, RectLayout,
    ::testing::Values(
        LayoutCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        LayoutCase{"offset", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -10}, {100, 50}, {-20, -35, 100, 50}},
        LayoutCase{"stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}},
        LayoutCase{"stretch inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}},
        LayoutCase{"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 20}, {-190, 70, 50, 20}},
        LayoutCase{"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {60, 30}, {140, -100, 60, 30}},
        LayoutCase{"stretch width, top", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 40}, {-200, 60, 400, 40}}),
    [](const auto& p) {
      // GoogleTest wants unique case names of letters, digits and underscores, so two table names
      // may not differ in punctuation alone: "stretch width, top" becomes "stretch_width__top".
      // The cast is needed because isalnum is undefined for negative char values.
      std::string n = p.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(UiRect, SetSizeWithCurrentAnchorsKeepsStretch) {
  UiFixture f;
  GameObject& parent = f.box("Parent", {0, 0}, {400, 200});
  auto& rt = rectOf(createUiObject("Child", parent));
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 0};
  rt.setSizeWithCurrentAnchors(Axis::Horizontal, 300);
  rt.setSizeWithCurrentAnchors(Axis::Vertical, 80);
  EXPECT_NEAR(rt.rect().w, 300, kEps);
  EXPECT_NEAR(rt.rect().h, 80, kEps);
  // The anchors span the parent's 400 across, so a width of 300 is held as 300 - 400 = -100.
  EXPECT_NEAR(rt.sizeDelta.x, -100, kEps);
}

TEST(UiRect, FollowsParentResize) {
  UiFixture f;
  GameObject& parent = f.box("Parent", {0, 0}, {400, 200});
  auto& rt = rectOf(createUiObject("TopBar", parent));
  rt.setAnchors({0, 1}, {1, 1});
  rt.pivot = {0.5f, 1};
  rt.sizeDelta = {0, 40};
  rt.setAnchoredPosition({0, 0});
  // The parent grows only after the child was placed. Its top edge rises from 960 + 100 to 960 +
  // 300, and the bar, 40 high with its pivot at the top, must hang from the new edge down to 960 +
  // 260.
  rectOf(parent).sizeDelta = {400, 600};
  auto c = rt.worldCorners();
  // Canvas is 1080x1920 screen pixels; parent centred, top edge now at 960 + 300.
  EXPECT_NEAR(c[1].y, 960 + 300, kEps);
  EXPECT_NEAR(c[0].y, 960 + 260, kEps);
}

TEST(UiRect, ReparentingKeepingPlaceStaysPutUnderOtherAnchors) {
  // A button on a bar anchored at the bottom, moved into a full-screen
  // panel and back: it never moves on screen.
  UiFixture f;
  GameObject& bar = f.box("Bar", {0, 0}, {900, 190});
  auto& barRect = rectOf(bar);
  barRect.setAnchors({0.5f, 0}, {0.5f, 0});
  barRect.pivot = {0.5f, 0};
  barRect.setAnchoredPosition({0, 12});
  GameObject& button = createUiObject("Button", bar);
  rectOf(button).sizeDelta = {132, 132};
  rectOf(button).setAnchoredPosition({-228, 0});
  button.transform().localScale = {0.8f, 0.8f, 1};
  GameObject& panel = f.box("Panel", {0, 0}, {0, 0});
  rectOf(panel).stretchToParent();
  // Under a parent scaled by 2 the button would look doubled unless the move also adjusts its
  // local values.
  panel.transform().localScale = {2, 2, 1};
  const auto before = rectOf(button).worldCorners();
  for (GameObject* to : {&panel, &bar}) {
    setParentKeepingPlace(button, *to);
    EXPECT_EQ(button.parent(), to);
    const auto now = rectOf(button).worldCorners();
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(now[i].x, before[i].x, kEps) << to->name() << " corner " << i;
      EXPECT_NEAR(now[i].y, before[i].y, kEps) << to->name() << " corner " << i;
    }
  }
  // Equal corners could also come from changed local values that cancel out, so the first offset
  // and scale are checked as well.
  EXPECT_NEAR(rectOf(button).anchoredPosition().x, -228, kEps);
  EXPECT_NEAR(button.transform().localScale.x, 0.8f, kEps);
}

TEST(UiRect, MovingTheTransformUpdatesAnchoredPosition) {
  UiFixture f;
  auto& rt = rectOf(f.box("Box", {10, 10}, {50, 50}));
  rt.transform().localPosition = {25, -5, 0};
  EXPECT_NEAR(rt.anchoredPosition().x, 25, kEps);
  EXPECT_NEAR(rt.anchoredPosition().y, -5, kEps);
}

TEST(UiRect, WorldCornersUnderOverlayCanvasAreScreenPixelsYUp) {
  // 540x960 screen: the 1080x1920 reference scales by 0.5.
  UiFixture f({540, 960});
  auto& rt = rectOf(f.box("Box", {100, 200}, {200, 100}));
  auto c = rt.worldCorners();
  // Centre at screen (270 + 50, 480 + 100) y up; half size (50, 25).
  EXPECT_NEAR(c[0].x, 270, kEps);  // bottom-left
  EXPECT_NEAR(c[0].y, 555, kEps);
  EXPECT_NEAR(c[1].x, 270, kEps);  // top-left
  EXPECT_NEAR(c[1].y, 605, kEps);
  EXPECT_NEAR(c[2].x, 370, kEps);  // top-right
  EXPECT_NEAR(c[2].y, 605, kEps);
  EXPECT_NEAR(c[3].x, 370, kEps);  // bottom-right
  EXPECT_NEAR(c[3].y, 555, kEps);
}

TEST(UiRect, WorldCornersFollowScaleAndRotation) {
  UiFixture f;
  GameObject& g = f.box("Box", {0, 0}, {100, 50});
  g.transform().localScale = {2, 2, 1};
  g.transform().localEulerAngles = {0, 0, 90};
  // Scale applies before rotation: the corner offset (-50, -25) doubles to (-100, -50), and the
  // quarter turn maps (x, y) to (-y, x), giving (50, -100).
  auto c = rectOf(g).worldCorners();
  // Rotated a quarter turn counter-clockwise: bottom-left goes to (cx+50, cy-100).
  EXPECT_NEAR(c[0].x, 540 + 50, kEps);
  EXPECT_NEAR(c[0].y, 960 - 100, kEps);
}

TEST(UiRect, CameraCanvasCornersAreWorldUnits) {
  UiFixture f;
  f.canvas->renderMode = RenderMode::ScreenSpaceCamera;
  GameObject& camObj = f.rt.createObject("Camera");
  auto& cam = camObj.addComponent<Camera>();
  // At 0.01 units per pixel, a box 100 px right of the screen centre lies 1 unit right of the
  // camera: x = 1 + 1 = 2, y = 2.
  camObj.transform().localPosition = {1, 2, -10};
  cam.orthographicSize = 9.6f;  // 19.2 units over 1920 px: 0.01 per pixel
  auto& rt = rectOf(f.box("Box", {100, 0}, {200, 100}));
  auto c = rt.worldCorners();
  float cx = c[0].x + (c[3].x - c[0].x) / 2, cy = c[0].y + (c[2].y - c[3].y) / 2;
  EXPECT_NEAR(cx, 2.0f, kEps);
  EXPECT_NEAR(cy, 2.0f, kEps);
  EXPECT_NEAR(c[2].x - c[0].x, 2.0f, kEps);
  // And back to the screen: the box centre lies 100 px right of the screen centre.
  Vec2 s = f.canvas->worldToScreenPoint({cx, cy});
  EXPECT_NEAR(s.x, 640, kEps);
  EXPECT_NEAR(s.y, 960, kEps);
  Vec2 viaCamera = cam.worldToScreen(Vec2{cx, cy});
  EXPECT_NEAR(viaCamera.x, s.x, kEps);
  EXPECT_NEAR(viaCamera.y, s.y, kEps);
}

struct ScaleCase {
  Vec2 screen;
  ScreenMatchMode mode;
  float match;
  float expect;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, ScalesReferenceToScreen) {
  const auto& c = GetParam();
  UiFixture f(c.screen);
  f.canvas->screenMatchMode = c.mode;
  f.canvas->matchWidthOrHeight = c.match;
  EXPECT_NEAR(f.canvas->scaleFactor(), c.expect, 1e-4f);
  // Canvas width times scale must give back the screen width: at 1080x2400 matched on height the
  // canvas is 864 wide, and 864 * 1.25 = 1080. The tolerance is wider because 1.33333 is itself
  // rounded.
  EXPECT_NEAR(rectOf(*f.canvasObj).rect().w * c.expect, c.screen.x, 1e-2f);
}

// A match of 0 takes the width ratio and 1 the height ratio. Between them the blend is geometric:
// 720x1920 has ratios 2/3 and 1, and half weight gives sqrt(2/3) = 0.8165, not the mean 0.8333.
// Expand takes the smaller ratio and Shrink the larger.
INSTANTIATE_TEST_SUITE_P(Ui, CanvasScale,
                         ::testing::Values(ScaleCase{{1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
                                           ScaleCase{{1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
                                           ScaleCase{{1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.25f},
                                           ScaleCase{
                                               {720, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.81649658f},
                                           ScaleCase{{1440, 1920}, ScreenMatchMode::Expand, 0, 1},
                                           ScaleCase{{1440, 1920}, ScreenMatchMode::Shrink, 0, 1.33333f}));

}  // namespace
}  // namespace engine::ui
