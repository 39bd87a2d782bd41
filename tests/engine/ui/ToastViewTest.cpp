/*
 * Checks the pill that shows a short notice over the scene: its place, colours, fades and
 * queueing. A test calls show on the toast service, steps frames, then reads either the overlay's
 * components or the draw items with the overlay's sort key. The overlay is built only once a
 * notice is shown and a frame has run, so overlay() is dereferenced only after that.
 */
#include <gtest/gtest.h>

#include "engine/platform/HeadlessBackend.h"
#include "engine/render/RenderService.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToastView.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::ui::ToastView;

namespace {

// The base class is built first, so its rt is ready when these members look up their services.
struct ToastFixture : ui::testing::UiFixture {
  RenderService& render = rt.service<RenderService>();
  ToastView& view = rt.service<ToastView>();
  os::Toast& toast = rt.service<os::Toast>();

  /// Draw items of the toast overlay in the frame as it stands.
  std::vector<DrawItem> overlayItems() {
    std::vector<DrawItem> out;
    for (const DrawItem& it : render.buildFrame().items())
      if (it.key == SortKey{SortingLayers::value("Overlay"), ToastView::kSortingOrder}) out.push_back(it);
    return out;
  }
};

TEST(ToastView, DrawsTheShownNoticeOnTopUntilItExpires) {
  ToastFixture f;
  f.idle();
  EXPECT_TRUE(f.overlayItems().empty());
  EXPECT_EQ(f.view.overlay(), nullptr) << "nothing is built before the first notice";

  f.toast.show("Copied to Clipboard");
  f.idle(30);
  auto items = f.overlayItems();
  ASSERT_EQ(items.size(), 2u) << "the pill and its text";
  EXPECT_TRUE(f.view.visible());
  // Drawn last: above the scene's own canvas.
  const auto& all = f.render.lastList().items();
  EXPECT_EQ(all.back().key, items.back().key);
  // Near the bottom of the 1080x1920 screen, horizontally centred.
  float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
  // Vertices are in screen pixels with y growing downward, so a minimum y above 1440 puts the
  // whole pill in the bottom quarter.
  for (const Vertex& v : items.front().vertices) {
    minY = std::min(minY, v.pos.y), maxY = std::max(maxY, v.pos.y);
    minX = std::min(minX, v.pos.x), maxX = std::max(maxX, v.pos.x);
  }
  EXPECT_GT(minY, 1920 * 0.75f);
  EXPECT_LT(maxY, 1920.f);
  EXPECT_NEAR((minX + maxX) / 2, 540, 1);
  // White text over a dark translucent pill.
  EXPECT_LT(items.front().vertices[0].color.r, 0.3f);
  EXPECT_LT(items.front().vertices[0].color.a, 1.f);
  EXPECT_GT(items.back().vertices[0].color.r, 0.9f);

  // 30 frames of the notice's life are already used, so this run reaches past its end.
  f.t.driver.runFor(ToastView::kFadeOutSeconds + os::Toast::kShortSeconds);
  EXPECT_FALSE(f.toast.current());
  EXPECT_TRUE(f.overlayItems().empty());
  EXPECT_FALSE(f.view.visible());
}

TEST(ToastView, FadesInAndOut) {
  struct Case {
    float elapsed, remaining, opacity;
  };
  const float in = ToastView::kFadeInSeconds, out = ToastView::kFadeOutSeconds;
  // The cases pin opacity to the lower of two ramps, elapsed / in and remaining / out, each
  // limited to 1. In the last case they give 0.5 and 0.25, so 0.25 is expected.
  const Case cases[] = {
      {0, 2, 0},                 // appears transparent
      {in / 2, 1.5f, 0.5f},      // half way in
      {in, 1.5f, 1},             // fully in
      {1, out / 2, 0.5f},        // half way out
      {1, 0, 0},                 // gone
      {in / 2, out / 4, 0.25f},  // a very short notice: the lower ramp wins
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ToastView::opacity(c.elapsed, c.remaining), c.opacity, 1e-5f) << c.elapsed << " " << c.remaining;
}

TEST(ToastView, OverlayAlphaFollowsTheNoticesLife) {
  ToastFixture f;
  f.toast.show("Press again to quit!");
  f.idle();
  auto* group = f.view.overlay()->getComponent<ui::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_GT(group->alpha, 0.f);
  EXPECT_LT(group->alpha, 0.5f) << "fading in on the first frame";
  f.idle(30);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  // The 0.5 stands for the 30 frames already run. What is left is half the fade-out, where alpha
  // is near 0.5 and clear of both limits.
  f.t.driver.runFor(os::Toast::kShortSeconds - 0.5f - ToastView::kFadeOutSeconds / 2);
  EXPECT_GT(group->alpha, 0.f);
  EXPECT_LT(group->alpha, 1.f) << "fading out near the end";
}

TEST(ToastView, NextNoticeFadesInAgainWithItsOwnText) {
  ToastFixture f;
  f.toast.show("first");
  // This one has to queue behind the first instead of replacing it, as the label check below
  // shows.
  f.toast.show("second, a longer notice than the first");
  f.idle(10);
  auto* label = f.view.overlay()->getComponentInChildren<ui::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "first");
  float firstWidth = label->rectTransform().parentRect()->size().x;
  // current() is tested first so that a moment with no notice isn't dereferenced.
  f.t.driver.runUntil([&] { return f.toast.current() && f.toast.current()->text != "first"; });
  f.idle();
  EXPECT_EQ(label->text, "second, a longer notice than the first");
  EXPECT_LT(f.view.overlay()->getComponent<ui::CanvasGroup>()->alpha, 0.5f);
  EXPECT_GE(label->rectTransform().parentRect()->size().x, firstWidth) << "the pill grows with its text";
  EXPECT_LE(label->rectTransform().parentRect()->size().x, ToastView::kMaxWidth);
}

TEST(ToastView, StaysAcrossSceneLoads) {
  ToastFixture f;
  f.rt.registerScene("Other", [](Runtime& rt) { rt.createObject("Other root"); });
  f.toast.show("hello");
  f.idle();
  f.rt.loadScene("Other");
  f.idle(2);
  EXPECT_NE(f.rt.findObject("Other root"), nullptr);
  // The new scene holds only a bare object, so the two items must be the pill and text that
  // outlived the load.
  EXPECT_EQ(f.overlayItems().size(), 2u);
}

TEST(ToastView, ShortNoticesStayOnOneLineAtAnyWindowScale) {
  // Glyphs rasterised for a small window are relatively wider than the
  // measure at reference size; a one-line notice must not wrap there.
  for (Vec2 window : {Vec2{1080, 1920}, Vec2{540, 960}, Vec2{360, 640}}) {
    ToastFixture f;
    f.render.setBackend(std::make_unique<platform::HeadlessBackend>(window));
    auto textHeight = [&](const char* text) {
      // Without this the previous notice could still be current and the new one waiting behind it,
      // and the wrong text would be measured.
      f.toast.clear();
      f.toast.show(text);
      f.idle(20);
      auto items = f.overlayItems();
      EXPECT_EQ(items.size(), 2u);
      float y0 = 1e9f, y1 = -1e9f;
      for (const Vertex& v : items.back().vertices) y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
      return y1 - y0;
    };
    // A text too short to wrap gives the height of one line. A second line would roughly double
    // it, far over the 20% left for differing glyph shapes.
    float one = textHeight("+10");
    for (const char* text : {"+10 coins!", "Copied to Clipboard", "Press again to quit!"})
      EXPECT_NEAR(textHeight(text), one, one * 0.2f) << text << " at " << window.x << "x" << window.y;
  }
}

TEST(ToastView, DoesNotTakeTouches) {
  ToastFixture f;
  // A full-screen button under the notice still gets the tap.
  auto& bg = f.image("Button", {0, 0}, {1080, 1920});
  auto& button = bg.gameObject().addComponent<ui::Button>();
  int clicks = 0;
  auto c = button.onClick.connect([&] { ++clicks; });
  f.toast.show("over the button");
  f.idle(20);
  // tap takes screen pixels counted from the top, so this point lies kBottomOffset above the
  // bottom edge.
  f.tap({540, 1920 - ToastView::kBottomOffset});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
