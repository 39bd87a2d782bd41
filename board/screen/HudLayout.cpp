/*
 * Builds the play screen's top strip, the coins strip and the floating score text from LayoutKit
 * pieces and hands their widgets over by pointer. The code makes objects and fills component
 * fields once; it reads no game state, so counts and scores start at placeholders such as "0"
 * until the widgets change them. build works from the root down, hooks the score parts into
 * ScoreWidget and that widget into GameUi, and deactivates the root last. Both strips come back
 * inactive, so showing one starts with activating it.
 */
#include "board/screen/HudLayout.h"

#include <string>

#include "board/screen/CoinsBadge.h"
#include "board/screen/GameUi.h"
#include "board/screen/HUDGoals.h"
#include "board/screen/ScoreStarWidget.h"
#include "board/screen/ScoreText.h"
#include "board/screen/ScoreWidget.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/art/GameArt.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/LayoutKit.h"

namespace lk = layout_kit;

namespace hud_layout {

namespace {

constexpr float kStripHeight = 230;
constexpr engine::Vec2 kBarSize{440, 40};
constexpr float kStarSize = 70;

// Makes a one-shot burst: with a rate of 0 and a single burst of 18 at time 0, all the particles
// leave together, and maxParticles matches that number. It neither plays on awake nor loops, so
// each burst has to be started by code. The object is created on the runtime without a parent, so
// hiding the HUD root does not hide it.
engine::ParticleSystem& starBurst(engine::Runtime& rt, const std::string& name) {
  engine::GameObject& g = rt.createObject(name);
  auto& ps = g.addComponent<engine::ParticleSystem>();
  ps.playOnAwake = false;
  ps.looping = false;
  ps.durationSeconds = 0.6f;
  ps.rateOverTime = 0;
  ps.bursts = {{0, 18}};
  ps.maxParticles = 18;
  ps.simulationSpace = engine::SimulationSpace::World;
  ps.startLifetime = {0.4f, 0.8f};
  ps.startSpeed = {1.0f, 2.4f};
  ps.startSize = {0.08f, 0.2f};
  ps.startColorA = engine::Color::hex(0xFFD54A);
  ps.startColorB = engine::Color::white();
  ps.gravity = {0, -3};
  ps.startRotation = {0, 360};
  ps.angularVelocity = {-200, 200};
  // White with alpha 0 at the end of life: a spark fades out while it shrinks to 0.3 of its size.
  ps.colorOverLifetimeEnd = engine::Color(1, 1, 1, 0);
  ps.sizeOverLifetimeEnd = 0.3f;
  ps.sprite = rt.service<GameArt>().sprite("particle_spark");
  ps.setSortingLayer("Overlay");
  return ps;
}

// Makes the k-th star of the bar in its unlit state. The image and both sprites are assigned
// before Deactivate, so the widget is complete when it is called. Each marker is made at {0, 0};
// nothing here spreads them along the bar.
ScoreStarWidget& marker(engine::GameObject& parent, int k) {
  engine::ui::Image& img =
      lk::image(parent, "Star" + std::to_string(k), "icon_star_empty", {0, 0}, {kStarSize, kStarSize});
  img.raycastTarget = false;
  auto& w = img.gameObject().addComponent<ScoreStarWidget>();
  w.Image = &img;
  w.OnSprite = lk::sprite("icon_star");
  w.OffSprite = lk::sprite("icon_star_empty");
  w.Deactivate();
  return w;
}

// Makes the star for the k-th flight animation, inactive until it is needed. It shares its parent
// with the markers, so local positions of the two can be compared directly.
engine::GameObject& flyer(engine::GameObject& parent, int k) {
  engine::ui::Image& img =
      lk::image(parent, "FlyStar" + std::to_string(k), "icon_star", {0, 0}, {kStarSize, kStarSize});
  img.raycastTarget = false;
  img.gameObject().setActive(false);
  return img.gameObject();
}

}  // namespace

Hud build(engine::GameObject& canvas, std::function<void()> onPause) {
  engine::Runtime& rt = canvas.runtime();
  Hud hud;
  engine::GameObject& root = lk::fill(canvas, "HUD");
  hud.root = &root;
  hud.group = &root.addComponent<engine::ui::CanvasGroup>();
  // The alpha is separate from the active flag set at the end: activating the root alone still
  // shows nothing until this is raised.
  hud.group->alpha = 0;

  // The strip, anchored to the top edge.
  engine::ui::Image& strip = lk::image(root, "TopBar", "", {0, 0}, {0, kStripHeight});
  strip.color = engine::Color::hex(0x1B2647, 0.82f);
  strip.raycastTarget = false;
  auto& stripRect = engine::ui::rectOf(strip.gameObject());
  // Anchored to both top corners, the strip takes its width from the canvas, and a sizeDelta.x of
  // 0 means exactly that width. The size and position are set again after the anchors and pivot
  // because they are measured against them.
  stripRect.setAnchors({0, 1}, {1, 1});
  stripRect.pivot = {0.5f, 1};
  stripRect.sizeDelta = {0, kStripHeight};
  stripRect.setAnchoredPosition({0, 0});
  engine::GameObject& bar = strip.gameObject();
  // Half the strip's height down, less 10: -230 / 2 + 10 = -105. The objective, the score box and
  // the pause button share this line.
  const float y = -kStripHeight / 2 + 10;

  // Objective: icon and count in a pill.
  engine::ui::Image& goalBack = lk::image(bar, "Objective", "pill", {-370, y}, {250, 120});
  goalBack.color = engine::Color::hex(0x2E3D6B);
  goalBack.raycastTarget = false;
  engine::ui::Image& icon = lk::image(goalBack.gameObject(), "Icon", "bubble_red", {-62, 0}, {96, 96});
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  engine::ui::Text& count = lk::label(goalBack.gameObject(), "Count", "0", {48, 0}, {130, 100},
                                      {.fontSize = 64, .color = engine::Color::white(), .bold = true});
  auto& goals = root.addComponent<HUDGoals>();
  goals.imgObjective = &icon;
  goals.txtObjectiveCount = &count;
  goals.imgClearBubbles = lk::sprite("bubble_red");
  goals.imgCollectible = lk::sprite("bubble_recipe");
  goals.imgBird = lk::sprite("bird");
  hud.goals = &goals;

  // Score and bar.
  engine::GameObject& scoreBox = lk::box(bar, "Score", {30, y}, {520, 200});
  engine::ui::Text& scoreText = lk::label(scoreBox, "ScoreText", "0", {0, 42}, {480, 80},
                                          {.fontSize = 60, .color = engine::Color::white(), .bold = true});
  // The back is 464 x 62 for a bar of 440 x 40, which leaves a rim of 12 at the sides and 11 above
  // and below.
  engine::ui::Image& barBack = lk::image(scoreBox, "BarBack", "pill", {0, -30}, {kBarSize.x + 24, kBarSize.y + 22});
  barBack.color = engine::Color::hex(0x0E1530);
  barBack.raycastTarget = false;
  engine::ui::Image& fill = lk::image(scoreBox, "Bar", "", {-kBarSize.x / 2, -30}, kBarSize);
  auto& fillRect = engine::ui::rectOf(fill.gameObject());
  // The pivot moves to the left edge, so the position now names that edge and must be set after
  // it: from -220 the 440 wide bar reaches 220 and stays centred on its back.
  fillRect.pivot = {0, 0.5f};
  fillRect.setAnchoredPosition({-kBarSize.x / 2, -30});
  // Progress is shown by fillAmount, uncovering the image from the left, so the rectangle keeps
  // its full size at any score.
  fill.type = engine::ui::ImageType::Filled;
  fill.fillMethod = engine::ui::FillMethod::Horizontal;
  fill.fillOrigin = engine::ui::FillOrigin::Left;
  fill.fillAmount = 0;
  fill.color = engine::Color::hex(0xFFC93C);
  fill.raycastTarget = false;
  // The markers' parent sits kMarkerOffset to the right of the bar's parent.
  engine::GameObject& stars = lk::box(scoreBox, "Stars", {ScoreWidget::kMarkerOffset, 0}, {10, 10});

  auto& widget = scoreBox.addComponent<ScoreWidget>();
  widget.scoreText = &scoreText;
  widget.progressBarImage = &fill;
  widget.star1Image = &marker(stars, 1);
  widget.star2Image = &marker(stars, 2);
  widget.star3Image = &marker(stars, 3);
  widget.animSprite1 = &flyer(stars, 1);
  widget.animSprite2 = &flyer(stars, 2);
  widget.animSprite3 = &flyer(stars, 3);
  widget.star1Particles = &starBurst(rt, "Star1Particles");
  widget.star2Particles = &starBurst(rt, "Star2Particles");
  widget.star3Particles = &starBurst(rt, "Star3Particles");
  hud.scoreWidget = &widget;

  auto& ui = root.addComponent<GameUi>();
  ui.ScoreWidget = &widget;
  hud.gameUi = &ui;

  // Pause.
  AnimatedButton& pause = lk::button(bar, "PauseButton", "button_blue", "", {420, y}, {140, 140}, std::move(onPause));
  lk::image(pause.gameObject(), "Icon", "icon_pause", {0, 4}, {84, 84}).raycastTarget = false;
  hud.pauseButton = &pause;

  // Done last, when every widget is in place and the pointers in hud are filled.
  root.setActive(false);
  return hud;
}

engine::GameObject& buildCoinsStrip(engine::GameObject& canvas) {
  engine::ui::Image& strip = lk::image(canvas, "CoinsStrip", "", {0, 0}, {0, 150});
  strip.color = engine::Color::hex(0x1B2647, 0.92f);
  strip.raycastTarget = false;
  auto& rect = engine::ui::rectOf(strip.gameObject());
  rect.setAnchors({0, 1}, {1, 1});
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {0, 150};
  rect.setAnchoredPosition({0, 0});
  engine::GameObject& g = strip.gameObject();
  auto& badge = g.addComponent<CoinsBadge>();
  // Makes one pill with its icon and returns the number's label, which the badge keeps. The
  // captures by reference are fine only because the lambda is used inside this function. The y of
  // -75 is half the strip's height of 150.
  const auto amount = [&](const char* name, const char* icon, float x) -> engine::ui::Text& {
    engine::ui::Image& back = lk::image(g, name, "pill", {x, -75}, {380, 96});
    back.color = engine::Color::hex(0x2E3D6B);
    back.raycastTarget = false;
    lk::image(back.gameObject(), "Icon", icon, {-150, 0}, {92, 92}).raycastTarget = false;
    return lk::label(back.gameObject(), "Amount", "0", {40, 0}, {260, 90},
                     {.fontSize = 54, .color = engine::Color::white(), .bold = true});
  };
  // The pills are 380 wide, so they span -420 to -40 and 40 to 420, with a gap of 80 between them.
  badge.txtGold = &amount("Gold", "icon_coin", -230);
  badge.txtAd = &amount("Ad", "icon_ad_coin", 230);
  g.setActive(false);
  return g;
}

// Returns a name and a function that fits out a new object. The function captures nothing, so the
// template can be kept after this call returns.
engine::Template scoreTextTemplate() {
  return {"ScoreText", [](engine::GameObject& g) {
            auto& text = g.addComponent<engine::TextMesh>();
            text.style.sizePx = 40;
            text.style.bold = true;
            text.characterSize = 0.01f;
            text.color = engine::Color::white();
            text.setSortingLayer("Effects");
            text.sortingOrder = 50;
            auto& s = g.addComponent<ScoreText>();
            s.scoreText = &text;
          }};
}

}  // namespace hud_layout
