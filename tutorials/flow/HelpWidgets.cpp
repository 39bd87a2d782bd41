/*
 * Builds and drives the small looping hints of the help screens. Neither loop uses a repeating
 * tween: the end of one pulse or tap pass starts the next through a completion callback. Those
 * callbacks hold a `Ref` and test it, so a chain ends quietly once its component is gone.
 */
#include "tutorials/flow/HelpWidgets.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "foundation/sound/PlaySound.h"
#include "foundation/ui/LayoutKit.h"

namespace tw = engine::tween;

// ---- HelpButtonAnimation ---------------------------------------------------------------------

void HelpButtonAnimation::onButtonStart() {
  from_ = transform().localScale;
  // Both ends are fixed once from the starting scale, so repeated pulses cannot drift: 1 goes to
  // 1.1 and back to exactly 1, and z stays as it was.
  to_ = {from_.x * kPulseFactor, from_.y * kPulseFactor, from_.z};
  pulseTo(true);
  // The "Pressed" clip also works on the scale, so a running animator would compete with the pulse
  // tween.
  if (engine::Animator* a = animator.get()) a->setEnabled(false);
}

void HelpButtonAnimation::pulseTo(bool out) {
  engine::Ref<HelpButtonAnimation> self(this);
  tw::scaleTo(transform(), out ? to_ : from_, kPulseSeconds).onComplete([self, out] {
    if (HelpButtonAnimation* b = self.get()) b->pulseTo(!out);
  });
}

namespace help_widgets {

HelpButtonAnimation& helpButton(engine::GameObject& parent, engine::Vec2 pos, std::function<void()> onClick) {
  engine::ui::Image& img = layout_kit::image(parent, "HelpButton", "button_blue", pos, {150, 150});
  engine::GameObject& g = img.gameObject();
  layout_kit::label(g, "Mark", "?", {0, 6}, {130, 130},
                    {.fontSize = 96, .color = engine::Color::white(), .bold = true});
  auto& anim = g.addComponent<engine::Animator>();
  anim.addState(engine::clips::rest("Idle"));
  anim.addState(engine::clips::scalePulse("Pressed", 0.2f, 0.9f));
  auto& button = g.addComponent<HelpButtonAnimation>();
  auto& sound = g.addComponent<PlaySound>();
  // The lambda holds a `Ref` instead of a raw pointer, so a click after the sound component has
  // gone does nothing.
  button.onClick.connect([s = engine::Ref<PlaySound>(&sound)] {
    if (PlaySound* p = s.get()) p->Play("ButtonClick");
  });
  // An empty `onClick` connects nothing, which leaves a button that only plays its sound.
  if (onClick) button.onClick.connect(std::move(onClick));
  return button;
}

}  // namespace help_widgets

// ---- HandTapAnimationScript ----------------------------------------------------------------

void HandTapAnimationScript::onEnable() {
  // Killing any earlier pass first keeps a single chain; two would fight over the same hand and
  // ring.
  pass_.kill();
  nextPass();
}

void HandTapAnimationScript::onDisable() { pass_.kill(); }

void HandTapAnimationScript::nextPass() {
  engine::GameObject *hand = GOHand2.get(), *ring = GOTouch2.get();
  auto* ringGraphic = ring ? ring->getComponent<engine::ui::Graphic>() : nullptr;
  if (!hand || !ringGraphic) return;
  engine::Transform &h = hand->transform(), &r = ring->transform();
  // The start pose is set again for each pass, because the last one left the ring at scale 1.3.
  h.localEulerAngles.z = 220;
  r.localScale = {0, 0, 0};
  ringGraphic->setAlpha(0);
  engine::Ref<HandTapAnimationScript> self(this);
  // `join` runs beside the step appended before it, so a pass lasts 0.4 + 0.2 + 0.5 + 0.2 + 0.1 =
  // 1.4 s.
  pass_ = tw::sequence(gameObject())
              .append(tw::localRotateTo(h, 180, 0.4f, tw::RotateMode::Beyond360))
              .join(tw::fade(*ringGraphic, 1, 0.2f))
              .appendInterval(0.2f)
              .append(tw::localRotateTo(h, 220, 0.5f, tw::RotateMode::Beyond360))
              .join(tw::fade(*ringGraphic, 0, 0.5f))
              .join(tw::scaleTo(r, 1.3f, 0.2f))
              .appendInterval(0.2f)
              .appendInterval(0.1f)
              .onComplete([self] {
                if (HandTapAnimationScript* s = self.get(); s && s->isActiveAndEnabled()) s->nextPass();
              });
}

// ---- HowToScrollView --------------------------------------------------------------------------

void HowToScrollView::toTop() {
  // A normalized position of 1 is the top of the list and 0 the bottom.
  if (engine::ui::ScrollRect* s = rect.get()) s->setVerticalNormalizedPosition(1);
}

void HowToScrollView::awake() { toTop(); }
void HowToScrollView::start() { toTop(); }
void HowToScrollView::onEnable() { toTop(); }
void HowToScrollView::onDisable() { toTop(); }
