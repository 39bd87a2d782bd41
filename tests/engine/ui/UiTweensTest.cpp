/*
 * Runs tweens on live UI and sprite components and checks the values they write. Each test starts
 * its tweens, lets the driver advance simulated time, and reads the components directly.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteTweens.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

TEST(UiTweens, ValuesReachTheirEndsOnTime) {
  UiFixture f;
  Image& img = f.image("Img", {0, 0}, {100, 100});
  auto& group = f.box("Group", {0, 0}, {10, 10}).addComponent<CanvasGroup>();
  auto& rect = rectOf(img.gameObject());
  auto& sprite = f.rt.createObject("Sprite").addComponent<SpriteRenderer>();

  tween::fade(img, 0.f, 0.5f).setEase(tween::Ease::Linear);
  tween::fade(group, 0.25f, 0.5f).setEase(tween::Ease::Linear);
  tween::fillTo(img, 0.f, 0.5f).setEase(tween::Ease::Linear);
  tween::anchorPosTo(rect, {200, -100}, 0.5f).setEase(tween::Ease::Linear);
  tween::fade(sprite, 0.f, 0.5f).setEase(tween::Ease::Linear);

  // Half of the 0.5 s has passed, and linear easing makes the values predictable: the group goes
  // from 1 to 0.25, so it stands at 1 - 0.75 / 2 = 0.625.
  f.t.driver.runFor(0.25);
  EXPECT_NEAR(img.color.a, 0.5f, 0.05f);
  EXPECT_NEAR(group.alpha, 0.625f, 0.05f);
  EXPECT_NEAR(img.fillAmount, 0.5f, 0.05f);
  // 0.55 s in all is past the end, so the targets must be met without overshoot.
  f.t.driver.runFor(0.3);
  EXPECT_FLOAT_EQ(img.color.a, 0.f);
  EXPECT_FLOAT_EQ(group.alpha, 0.25f);
  EXPECT_FLOAT_EQ(img.fillAmount, 0.f);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.f);
  Vec2 p = rect.anchoredPosition();
  EXPECT_NEAR(p.x, 200, 1e-3);
  EXPECT_NEAR(p.y, -100, 1e-3);
}

TEST(UiTweens, AnchorsMoveTogetherKeepingTheirSpan) {
  UiFixture f;
  auto& rect = rectOf(f.box("Panel", {0, 0}, {0, 0}));
  rect.setAnchors({0, 0}, {1, 0.5f});
  tween::anchorsBy(rect, {0, 0.5f}, 0.2f);
  f.t.driver.runFor(0.25);
  // The same offset goes to both anchors: y values 0 and 0.5 become 0.5 and 1.
  EXPECT_NEAR(rect.anchorMin.y, 0.5f, 1e-4);
  EXPECT_NEAR(rect.anchorMax.y, 1.0f, 1e-4);
  EXPECT_NEAR(rect.anchorMax.x, 1.0f, 1e-4);
}

TEST(UiTweens, TweenStopsWhenItsComponentIsDestroyed) {
  UiFixture f;
  Image& img = f.image("Img", {0, 0}, {100, 100});
  bool completed = false;
  tween::fade(img, 0.f, 1.f).onComplete([&] { completed = true; });
  f.t.driver.runFor(0.2);
  f.rt.destroy(img.gameObject());
  // Runs past the tween's 1 s end, when it would have completed. img refers to a destroyed
  // component by now, so only the flag may be read.
  f.t.driver.runFor(1.2);
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace engine::ui
