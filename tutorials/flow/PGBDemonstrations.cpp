/*
 * Runs three looping booster demonstrations and builds the objects they move. Each component's
 * start() makes one sequence that restarts without end, working on objects it reaches through its
 * Refs. The template functions at the bottom create those objects, fill in the Refs and set the
 * starting look, so positions and scales there must agree with what the loops expect. If an object
 * that a loop needs is missing, start() returns without making the loop.
 */
#include "tutorials/flow/PGBDemonstrations.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiTweens.h"
#include "foundation/ui/LayoutKit.h"
#include "tutorials/flow/TutorialArt.h"

namespace tw = engine::tween;
namespace lk = layout_kit;
using engine::GameObject;
using engine::Vec2;

// ---- Extra Bubbles ----------------------------------------------------------------------------

void PGBExtraBubblesTutorial::show(int v) {
  // Stored before the texts are touched, so shown() is right even when both texts are missing.
  shown_ = v;
  for (engine::ui::Text* t : {textMain.get(), textOutline.get()})
    if (t) t->text = std::to_string(v);
}

void PGBExtraBubblesTutorial::start() {
  // Comes before the check below, so the counter is written even when there is no label to
  // animate.
  show(value);
  GameObject* label = plus5.get();
  auto* group = label ? label->getComponent<engine::ui::CanvasGroup>() : nullptr;
  if (!label || !group) return;
  engine::Transform& tr = label->transform();
  // The callbacks hold a Ref and test it at each call, so one that runs after the component has
  // gone does nothing.
  engine::Ref<PGBExtraBubblesTutorial> self(this);
  // Makes a callback with its own copy of the number, so the ones built in the loop below each
  // show a different count.
  auto counter = [self](int v) {
    return [self, v] {
      if (PGBExtraBubblesTutorial* s = self.get()) s->show(v);
    };
  };
  // append waits for what came before, while join runs beside the last append, so the label
  // shrinks as it fades. The steps add up to 0.4 + 0.4 + 1 + 1 + 0.4 + 0.2, which puts 26 on the
  // counter at 3.4 s.
  loop_ = tw::sequence(gameObject())
              .appendInterval(0.4f)
              .append(tw::fade(*group, 1, 0.4f))
              .appendInterval(1)
              .append(tw::localMoveX(tr, 0, 1))
              .append(tw::fade(*group, 0, 0.4f))
              .join(tw::scaleTo(tr, 0, 0.4f))
              .appendInterval(0.2f)
              .appendCallback(counter(26));
  // Adds 27 to 30, the last at 3.8 s; with the 2 s hold below, a pass takes 5.8 s.
  for (int v = 27; v <= kEnd; ++v) loop_.appendInterval(0.1f).appendCallback(counter(v));
  loop_.appendInterval(2)
      .appendCallback([self, p = engine::Ref<GameObject>(label)] {
        PGBExtraBubblesTutorial* s = self.get();
        GameObject* l = p.get();
        if (!s || !l) return;
        // The slide and shrink leave the label at x 0 and scale 0, so both are put back by hand.
        // Alpha needs no such step: the fade-out ended at 0, where the next fade-in begins.
        l->transform().localPosition.x = kLabelStartX;
        l->transform().localScale = {1, 1, 1};
        s->show(kStart);
      })
      .setLoops(tw::kInfiniteLoops, tw::LoopType::Restart);
}

// ---- Super Swap ------------------------------------------------------------------------------

void PGBSuperSwapTutorial::start() {
  GameObject *p = pivot.get(), *b1 = bubble1.get(), *b2 = bubble2.get(), *b3 = bubble3.get();
  if (!p || !b1 || !b2 || !b3) return;
  auto scale = [](GameObject* b, float s) { b->transform().localScale = {s, s, 1}; };
  scale(b1, 1);
  scale(b2, 0.85f);
  scale(b3, 0.7f);
  loop_ = tw::sequence(gameObject());
  // Row i holds the scales of bubbles 1 to 3 after turn i. In the first turn bubble 1 goes from 1
  // to 0.7, bubble 2 from 0.85 to 1 and bubble 3 from 0.7 to 0.85. The last row equals the scales
  // set above, so the restart shows no jump.
  const float turns[3][3] = {{0.7f, 1, 0.85f}, {0.85f, 0.7f, 1}, {1, 0.85f, 0.7f}};
  for (int i = 0; i < 3; ++i) {
    // The targets are absolute angles, 120, 240 and 360, and the last looks the same as the start.
    loop_.appendInterval(duration)
        .append(tw::localRotateTo(p->transform(), 120.f * static_cast<float>(i + 1), 0.4f, tw::RotateMode::Beyond360))
        .join(tw::scaleTo(b1->transform(), engine::Vec3{turns[i][0], turns[i][0], 1}, 0.4f))
        .join(tw::scaleTo(b2->transform(), engine::Vec3{turns[i][1], turns[i][1], 1}, 0.4f))
        .join(tw::scaleTo(b3->transform(), engine::Vec3{turns[i][2], turns[i][2], 1}, 0.4f));
  }
  // This wait runs on into the first wait of the next pass. With duration 1 a pass takes 3 x 1.4 +
  // 1 = 5.2 s.
  loop_.appendInterval(duration).setLoops(tw::kInfiniteLoops, tw::LoopType::Restart);
}

// ---- Charge Fill -----------------------------------------------------------------------------

void PGBChargeFillTuorial::start() {
  GameObject *fill = chargeFill.get(), *r = ring.get();
  if (!fill || !r) return;
  // Linear easing keeps the speed even across the restart, so the turn does not seem to pause. The
  // ring's starting scale is not set here; it comes from the chargeFill template.
  loop_ = tw::sequence(gameObject())
              .append(tw::rotateBy(fill->transform(), 360, 1).setEase(tw::Ease::Linear))
              .join(tw::scaleTo(r->transform(), engine::Vec3{1, 1, 1}, 1))
              .setLoops(tw::kInfiniteLoops, tw::LoopType::Restart);
}

// ---- templates -------------------------------------------------------------------------------

namespace pgb_demonstrations {

namespace {
constexpr Vec2 kSize{600, 320};

// Both counter texts are made here so that size and box match and only offset and colour differ.
// The "25" stands until start() writes the component's value.
engine::ui::Text& counterText(GameObject& parent, const std::string& name, Vec2 pos, engine::Color colour) {
  return lk::label(parent, name, "25", pos, {220, 110}, {.fontSize = 76, .color = colour, .bold = true});
}
}  // namespace

engine::Template extraBubbles() {
  return {"PGBExtraBubblesTutorial", [](GameObject& root) {
            engine::ui::rectOf(root).sizeDelta = kSize;
            auto& demo = root.addComponent<PGBExtraBubblesTutorial>();
            TutorialArt::picture(root, "Stand", "tutorial_stand", {-170, -10}, {160, 106});
            TutorialArt::picture(root, "Bubble", "bubble_blue", {-170, 30}, {100, 100});
            engine::ui::Image& pill = lk::image(root, "Counter", "pill", {60, 10}, {240, 120});
            pill.color = lk::kBarTint;
            // The pill is decoration and must not catch pointer input.
            pill.raycastTarget = false;
            // Created before the main text, so it is drawn beneath it.
            demo.textOutline = engine::Ref<engine::ui::Text>(
                &counterText(pill.gameObject(), "Outline", {3, -4}, engine::Color::hex(0x0B1030)));
            demo.textMain =
                engine::Ref<engine::ui::Text>(&counterText(pill.gameObject(), "Main", {0, 0}, engine::Color::white()));
            GameObject& label = lk::box(root, "Plus5", {PGBExtraBubblesTutorial::kLabelStartX, 10}, {160, 110});
            // One group fades the shadow and the text together. It starts at 0 to keep the label
            // hidden during the loop's first wait.
            label.addComponent<engine::ui::CanvasGroup>().alpha = 0;
            lk::label(label, "Shadow", "+5", {3, -5}, {160, 110},
                      {.fontSize = 84, .color = engine::Color::hex(0x2B5A12), .bold = true});
            lk::label(label, "Text", "+5", {0, 0}, {160, 110},
                      {.fontSize = 84, .color = engine::Color::hex(0x7CE05C), .bold = true});
            demo.plus5 = engine::Ref<GameObject>(&label);
          }};
}

engine::Template superSwap() {
  return {"PGBSuperSwapTutorial", [](GameObject& root) {
            engine::ui::rectOf(root).sizeDelta = kSize;
            auto& demo = root.addComponent<PGBSuperSwapTutorial>();
            TutorialArt::picture(root, "Stand", "tutorial_stand", {0, -70}, {220, 146});
            // The bubbles are children of this box, so turning it carries them round.
            GameObject& pivot = lk::box(root, "Pivot", {0, 10}, {1, 1});
            demo.pivot = engine::Ref<GameObject>(&pivot);
            const char* colours[3] = {"bubble_red", "bubble_green", "bubble_yellow"};
            engine::Ref<GameObject>* slots[3] = {&demo.bubble1, &demo.bubble2, &demo.bubble3};
            // The places lie about 90 units from the pivot and 120 degrees apart, so each turn
            // brings every bubble to where another one was.
            const Vec2 places[3] = {{0, 90}, {-78, -45}, {78, -45}};
            for (int i = 0; i < 3; ++i)
              *slots[i] = engine::Ref<GameObject>(
                  &TutorialArt::picture(pivot, "Bubble" + std::to_string(i + 1), colours[i], places[i], {110, 110})
                       .gameObject());
          }};
}

engine::Template chargeFill() {
  return {"PGBChargeFillTuorial", [](GameObject& root) {
            engine::ui::rectOf(root).sizeDelta = kSize;
            auto& demo = root.addComponent<PGBChargeFillTuorial>();
            engine::ui::Image& ring = TutorialArt::picture(root, "Ring", "booster_ring", {0, 0}, {300, 300});
            ring.transform().localScale = {0.7f, 0.7f, 1};
            demo.ring = engine::Ref<GameObject>(&ring.gameObject());
            TutorialArt::picture(root, "Socket", "tutorial_meter", {0, 0}, {210, 210});
            engine::ui::Image& fill = TutorialArt::picture(root, "Charge", "tutorial_meter_fill", {0, 0}, {210, 210});
            fill.type = engine::ui::ImageType::Filled;
            // With a quarter of the picture left out, the turning can be seen.
            fill.fillAmount = 0.75f;
            demo.chargeFill = engine::Ref<GameObject>(&fill.gameObject());
          }};
}

}  // namespace pgb_demonstrations
