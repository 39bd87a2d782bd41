/*
 * Lays a button of its own over a chosen control and passes a single tap on to it. Both Focus
 * overloads wrap the control's click in an action and give it to show, which places the overlay,
 * starts the hand animation and connects the tap. The tap handler undoes all this before it runs
 * the action. At most one animation loop and one tap connection are kept, so focusing another
 * control replaces both.
 */
#include "foundation/ui/FocusButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/AnimatedButton.h"

namespace {
// Plain interpolation without wrapping at 360 degrees, so -20 to 20 passes through 0.
float lerpAngle(float from, float to, float t) { return from + (to - from) * engine::math::clamp01(t); }
}  // namespace

void FocusButton::Focus(AnimatedButton& button, bool HandAtTop) {
  // The action holds a reference and not a raw pointer, so a tap after the control was destroyed
  // performs nothing on it.
  engine::Ref<AnimatedButton> target(&button);
  show(
      button.transform().position(),
      [target] {
        if (AnimatedButton* b = target.get()) b->Press();
      },
      HandAtTop);
}

void FocusButton::Focus(engine::ui::Button& button, bool HandAtTop) {
  engine::Ref<engine::ui::Button> target(&button);
  show(
      button.transform().position(),
      [target] {
        // Fires the event at once, whereas an AnimatedButton's Press delays its click by 0.1 s.
        if (engine::ui::Button* b = target.get()) b->onClick.emit();
      },
      HandAtTop);
}

// Call this after Focus, because show moves both objects to the control's world position and would
// overwrite an earlier value.
void FocusButton::SetCustomFocusPosition(engine::Vec3 p) {
  if (auto* m = mask.get()) m->transform().localPosition = p;
  if (auto* b = myButton.get()) b->transform().localPosition = p;
}

void FocusButton::show(engine::Vec3 worldPosition, std::function<void()> action, bool handAtTop) {
  if (auto* ui = focusUI.get()) ui->setActive(true);
  if (auto* m = mask.get()) m->transform().setPosition(worldPosition);
  if (auto* b = myButton.get()) b->transform().setPosition(worldPosition);
  if (auto* hand = GOTapAnim.get()) {
    // The hand has two fixed poses, turned by half a circle when it sits at the top.
    hand->transform().localPosition = handAtTop ? engine::Vec3{-7, 52, 0} : engine::Vec3{52, -18, 0};
    hand->transform().localEulerAngles = handAtTop ? engine::Vec3{0, 0, -180} : engine::Vec3{0, 0, 0};
  }
  // One loop per overlay: a second show replaces the first's.
  tapLoop_.stop();
  tapLoop_ = startRoutine(tapAnimation());

  // Dropping the earlier connection keeps one tap from also running the previously focused
  // control's action.
  tapConnection_.disconnect();
  engine::ui::Button* b = myButton.get();
  if (!b) return;
  engine::Ref<FocusButton> self(this);
  tapConnection_ = b->onClick.connect([self, action = std::move(action)] {
    FocusButton* f = self.get();
    if (!f) return;
    // The map screen is found by object name and used through the interface, so this class does
    // not depend on the screen's type.
    if (engine::GameObject* screen = f->runtime().findObject("LevelScreen"))
      for (auto* gate : screen->getComponents<ITopInputGate>()) gate->EnableTopInput();
    f->tapLoop_.stop();
    if (auto* ui = f->focusUI.get()) ui->setActive(false);
    if (auto* btn = f->myButton.get()) btn->onClick.disconnectAll();
    // Runs last so that an action which calls Focus again is not undone by the hiding and stopping
    // above.
    if (action) action();
  });
}

void FocusButton::setRingAlpha(float a) {
  engine::GameObject* ring = GOTouch2.get();
  if (!ring) return;
  // A CanvasGroup takes precedence; the ring's own graphic is faded only when there is none.
  if (auto* g = ring->getComponent<engine::ui::CanvasGroup>())
    g->alpha = a;
  else if (auto* gr = ring->getComponent<engine::ui::Graphic>())
    gr->setAlpha(a);
}

engine::Routine FocusButton::tapAnimation() {
  auto handZ = [this](float z) {
    if (auto* h = GOHand2.get()) h->transform().localEulerAngles = {0, 0, z};
  };
  auto ringScale = [this](float s) {
    if (auto* r = GOTouch2.get()) r->transform().localScale = {s, s, 1};
  };
  for (;;) {
    // Each cycle resets the pose, since the previous one left the ring at scale 1.3. A cycle lasts
    // about 0.4 + 0.2 + 0.5 + 0.2 + 0.1 = 1.4 s.
    handZ(-20);
    ringScale(0);
    setRingAlpha(0);
    // Hand swings to 20 degrees in 0.4 s while the ring fades in over 0.2 s.
    for (float t = 0; t < 0.4f;) {
      co_await engine::NextFrame{};
      t += runtime().time().deltaTime;
      handZ(lerpAngle(-20, 20, t / 0.4f));
      setRingAlpha(engine::math::clamp01(t / 0.2f));
    }
    co_await engine::WaitSeconds{0.2f};
    // Back to -20 in 0.5 s; the ring fades out over 0.5 s and grows to 1.3 in 0.2 s.
    for (float t = 0; t < 0.5f;) {
      co_await engine::NextFrame{};
      t += runtime().time().deltaTime;
      handZ(lerpAngle(20, -20, t / 0.5f));
      setRingAlpha(1 - engine::math::clamp01(t / 0.5f));
      // The ring grows faster than it fades: at 0.1 s its scale is 0.65 and its alpha 0.8, and at
      // 0.2 s it has reached 1.3 with alpha 0.6.
      ringScale(1.3f * engine::math::clamp01(t / 0.2f));
    }
    co_await engine::WaitSeconds{0.2f};
    co_await engine::WaitSeconds{0.1f};
  }
}
