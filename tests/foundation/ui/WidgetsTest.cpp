/*
 * Builds small UI trees in a test runtime and checks the geometry, sprites, colours and clicks the
 * foundation widgets produce. A test creates its objects, adds the widget, wires its references,
 * and then either calls the widget directly or lets frames pass so that it acts by itself. Results
 * are read back from rectangles, transforms and images. Wiring has to come before the step that
 * reads it, which is why one test holds its component inactive until the references are set.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/ButtonTab.h"
#include "foundation/ui/CanvasUtils.h"
#include "foundation/ui/ImageAspectMaintainer.h"
#include "foundation/ui/PanelScaler.h"
#include "foundation/ui/ResizeToText.h"
#include "foundation/ui/SpriteSwapper.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::ui::testing::UiFixture;

TEST(Widgets, PanelScalerScalesByItsRootRectangle) {
  struct Case {
    Vec2 root;
    float scale;
  };
  // The expected factors match the smaller of width / 1080 and height / 1920. For 1080 x 2400 that
  // is min(1, 1.25) = 1, for 1440 x 1920 it is min(1.33, 1) = 1, and for 720 x 1920 it is
  // min(0.667, 1) = 0.667.
  for (Case c : {Case{{1080, 2400}, 1.0f}, Case{{1440, 1920}, 1.0f}, Case{{720, 1920}, 0.6667f}}) {
    engine::testing::TestRuntime t;
    engine::GameObject& root = t.runtime.createObject("Root");
    engine::ui::rectOf(root).sizeDelta = c.root;
    // The extra level matters: a panel placed directly under its root is not scaled, as the next
    // test shows.
    engine::GameObject& mid = engine::ui::createUiObject("Middle", root);
    engine::GameObject& panel = engine::ui::createUiObject("Panel", mid);
    auto& scaler = panel.addComponent<PanelScaler>();
    scaler.scaleMode = PanelScaleMode::Both;
    scaler.Apply();
    EXPECT_NEAR(panel.transform().localScale.x, c.scale, 1e-4);
    EXPECT_NEAR(panel.transform().localScale.z, c.scale, 1e-4);
  }
}

// By the rule above a 540 x 960 root would give 0.5, so a scale of 1 proves that the panel was
// skipped.
TEST(Widgets, PanelScalerUnderItsRootDirectlyIsLeftAlone) {
  engine::testing::TestRuntime t;
  engine::GameObject& root = t.runtime.createObject("Root");
  engine::ui::rectOf(root).sizeDelta = {540, 960};
  engine::GameObject& panel = engine::ui::createUiObject("Panel", root);
  panel.addComponent<PanelScaler>().Apply();
  EXPECT_FLOAT_EQ(panel.transform().localScale.x, 1);
}

TEST(Widgets, ImageAspectMaintainerFitsTheScreenHeight) {
  UiFixture f({1080, 2400});
  engine::GameObject& bg = f.box("Background", {0, 0}, {10, 10});
  engine::GameObject& bottom = f.box("Bottom", {0, 0}, {10, 10});
  engine::GameObject& holder = f.rt.createObject("holder");
  // Adding the component to an inactive object delays its creation step until both references are
  // set.
  holder.setActive(false);
  auto& m = holder.addComponent<ImageAspectMaintainer>();
  m.RTImage = engine::Ref<engine::ui::RectTransform>(&engine::ui::rectOf(bg));
  m.GOBottom = engine::Ref<engine::GameObject>(&bottom);
  holder.setActive(true);  // creation step runs now
  // The width follows from the height: 2400 / 0.5625 is about 4266.7, whatever the 10 x 10 start
  // size. The bottom object is stretched by 2400 / 1920 = 1.25.
  EXPECT_NEAR(engine::ui::rectOf(bg).size().x, 2400 / 0.5625f, 0.01);
  EXPECT_NEAR(engine::ui::rectOf(bg).size().y, 2400, 0.01);
  EXPECT_NEAR(bottom.transform().localScale.y, 2400 / 1920.f, 1e-5);
}

TEST(Widgets, ResizeToTextFitsPaddedText) {
  UiFixture f;
  engine::GameObject& box = f.box("Bubble", {0, 0}, {10, 10});
  engine::GameObject& label = f.box("Label", box, {0, 0}, {10, 10});
  auto& text = label.addComponent<engine::ui::Text>();
  text.text = "Hello chef, welcome to the kitchen";
  text.wrap = false;
  auto& r = box.addComponent<ResizeToText>();
  r.Text = engine::Ref<engine::ui::Text>(&text);
  r.Padding = {20, 10};
  f.idle(2);
  // Measured with the same 1000 width limit the expectation below uses, and with a height too
  // large to matter.
  const Vec2 preferred = text.preferredSize({1000, 1e9f});
  ASSERT_GT(preferred.x, 0);
  // Padding is a total per axis, not per side: 20 is added once to the width and 10 once to the
  // height.
  EXPECT_NEAR(engine::ui::rectOf(box).size().x, std::min(preferred.x, 1000.f) + 20, 0.5);
  EXPECT_NEAR(engine::ui::rectOf(box).size().y, preferred.y + 10, 0.5);
  EXPECT_NEAR(engine::ui::rectOf(label).size().x, engine::ui::rectOf(box).size().x, 0.5);

  // Nobody tells the component about the new text, so the narrower box shows that it measures
  // again on a later frame.
  text.text = "Hi";
  f.idle();
  EXPECT_LT(engine::ui::rectOf(box).size().x, preferred.x);
}

TEST(Widgets, ResizeToTextWithoutTextDoesNothing) {
  UiFixture f;
  engine::GameObject& box = f.box("Bubble", {0, 0}, {123, 45});
  box.addComponent<ResizeToText>();
  f.idle(2);
  EXPECT_FLOAT_EQ(engine::ui::rectOf(box).size().x, 123);
}

TEST(Widgets, CanvasToWorldPointIsTheRectangleCentre) {
  UiFixture f;
  engine::GameObject& box = f.box("Box", {100, -200}, {300, 100});
  f.idle();
  // The box sits (100, -200) from the canvas centre at (540, 960), which gives (640, 760). Its 300
  // x 100 size plays no part in the result.
  Vec2 p = CanvasUtils::CanvasToWorldPoint(engine::ui::rectOf(box));
  // Overlay canvas world = screen pixels from the bottom-left.
  EXPECT_NEAR(p.x, 540 + 100, 0.5);
  EXPECT_NEAR(p.y, 960 - 200, 0.5);
}

TEST(Widgets, ButtonTabAndSpriteSwapper) {
  UiFixture f;
  auto a = std::make_shared<engine::Sprite>();
  auto b = std::make_shared<engine::Sprite>();
  engine::ui::Image& img = f.image("Tab", {0, 0}, {10, 10});
  auto& label = f.box("Label", {0, 0}, {10, 10}).addComponent<engine::ui::Text>();
  auto& tab = img.gameObject().addComponent<ButtonTab>();
  tab.imgButton = engine::Ref<engine::ui::Image>(&img);
  tab.txtTab = engine::Ref<engine::ui::Text>(&label);
  tab.refSelected = a;
  tab.refUnselected = b;
  tab.setSelected(true);
  EXPECT_EQ(img.sprite, a);
  EXPECT_EQ(label.color, engine::Color::white());
  tab.setSelected(false);
  EXPECT_EQ(img.sprite, b);
  EXPECT_EQ(label.color, ButtonTab::kUnselectedTextColor);

  // The swapper gets no image reference and works on the image of its own object. That image shows
  // b at this point, so SetEnabled(true) has a visible effect.
  auto& sw = img.gameObject().addComponent<SpriteSwapper>();
  sw.enabledSprite = a;
  sw.disabledSprite = b;
  sw.SetEnabled(true);
  EXPECT_EQ(img.sprite, a);
  sw.SwapSprite();
  EXPECT_EQ(img.sprite, b);
  sw.SwapSprite();
  EXPECT_EQ(img.sprite, a);
}

TEST(Widgets, PlayButtonPulsesForeverAndATappedButtonClicks) {
  UiFixture f;
  engine::ui::Image& img = f.image("PlayButton", {0, 0}, {300, 120});
  img.gameObject().transform().localScale = {0.8f, 0.8f, 1};
  auto& label = f.box("Label", img.gameObject(), {0, 0}, {300, 120}).addComponent<engine::ui::Text>();
  // The spaces around the word must not stop the button from pulsing.
  label.text = " Play ";
  auto& button = img.gameObject().addComponent<AnimatedButton>();
  int clicks = 0;
  button.onClick.connect([&] { ++clicks; });
  f.idle();
  EXPECT_TRUE(button.pulsing());
  // The seeds lie outside the expected scales, so the first sample replaces both.
  float lo = 10, hi = 0;
  for (int i = 0; i < 60 * 5; ++i) {
    f.idle();
    lo = std::min(lo, img.gameObject().transform().localScale.x);
    hi = std::max(hi, img.gameObject().transform().localScale.x);
  }
  EXPECT_NEAR(lo, 0.8f, 0.01);
  // The peak is 1.1 times the button's own scale: 0.8 * 1.1 = 0.88. The pulse is relative, not a
  // jump to a fixed size.
  EXPECT_NEAR(hi, 0.88f, 0.01);
  EXPECT_FLOAT_EQ(img.gameObject().transform().localScale.z, 1);
  EXPECT_TRUE(button.pulsing());

  f.tap({540, 960});
  f.idle(8);
  EXPECT_EQ(clicks, 1);
  f.tap({540, 960}, engine::PointerButton::Secondary);
  // This wait is longer than the 8 steps that were enough for the first click, so a late click
  // from the secondary button would be counted too.
  f.idle(40);
  EXPECT_EQ(clicks, 1);
}

TEST(Widgets, PlayButtonHiddenAndShownAgainGoesOnPulsing) {
  UiFixture f;
  engine::ui::Image& img = f.image("PlayButton", {0, 0}, {300, 120});
  auto& label = f.box("Label", img.gameObject(), {0, 0}, {300, 120}).addComponent<engine::ui::Text>();
  label.text = "Play";
  auto& button = img.gameObject().addComponent<AnimatedButton>();
  f.idle(30);
  // Hidden after 30 steps, when the pulse may have moved the scale away from 1. Taking that scale
  // as the new base would shift the whole range measured below.
  img.gameObject().setActive(false);
  f.idle();
  img.gameObject().setActive(true);
  f.idle();
  EXPECT_TRUE(button.pulsing());
  float lo = 10, hi = 0;
  for (int i = 0; i < 60 * 5; ++i) {
    f.idle();
    lo = std::min(lo, img.gameObject().transform().localScale.x);
    hi = std::max(hi, img.gameObject().transform().localScale.x);
  }
  EXPECT_NEAR(lo, 1.0f, 0.01);  // around its own scale, not a mid-pulse one
  EXPECT_NEAR(hi, 1.1f, 0.01);
}

}  // namespace
