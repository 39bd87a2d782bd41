/*
 * Turns clicks into a press animation and a delayed onClick, and runs an endless scale pulse on
 * buttons that read "Play". Clicks pass the checks in handleClick before they reach Press, while
 * code may call Press directly and skip them. Timers and the pulse are routines that stop when the
 * object is hidden, so onEnable repairs the state they leave behind.
 */
#include "foundation/ui/AnimatedButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// Fast at first, then slowing: t = 0.5 already gives 0.75.
float easeOutQuad(float t) { return 1 - (1 - t) * (1 - t); }

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
}  // namespace

bool AnimatedButton::childTextReadsPlay() const {
  for (auto* t : gameObject().getComponentsInChildren<engine::ui::Text>(true))
    if (trimmed(t->text) == "Play") return true;
  return false;
}

void AnimatedButton::start() {
  animator = engine::Ref<engine::Animator>(getComponent<engine::Animator>());
  rect = engine::Ref<engine::ui::RectTransform>(getComponent<engine::ui::RectTransform>());
  if (childTextReadsPlay()) {
    pulses_ = true;
    // The resting scale is saved before the pulse first changes it, so a restart does not take a
    // half-grown size as its base.
    pulseBase_ = transform().localScale;
    pulse_ = startRoutine(pulse(pulseBase_));
    if (auto* a = animator.get()) a->setEnabled(false);
  }
  onButtonStart();
}

void AnimatedButton::onEnable() {
  // A routine that would have cleared the block stopped with the object.
  blockInput_ = false;
  // So did the pulse, which lasts as long as the button exists.
  if (pulses_ && !pulse_.running()) {
    // The pulse may have stopped mid-leg, so the resting scale is put back before a new one
    // begins.
    transform().localScale = pulseBase_;
    pulse_ = startRoutine(pulse(pulseBase_));
  }
  setAnimatorTrigger("Idle", false);
}

void AnimatedButton::onDisable() { setAnimatorTrigger("Idle", false); }

void AnimatedButton::setAnimatorTrigger(const char* trigger, bool enableFirst) {
  if (engine::Animator* a = animator.get()) {
    // start switches the animator off on pulsing buttons, so a press has to switch it on for its
    // trigger to play.
    if (enableFirst) a->setEnabled(true);
    a->setTrigger(trigger);
  }
}

void AnimatedButton::handleClick(bool primaryButton) {
  if (!Interactable || !primaryButton || blockInput_) return;
  blockInput_ = true;
  Press();
  // With the object inactive no timer is started; the block then stays until onEnable clears it.
  if (gameObject().activeInHierarchy()) invoke(kBlockSeconds, [this] { blockInput_ = false; });
}

void AnimatedButton::onPointerClick(engine::ui::PointerEventData& e) {
  handleClick(e.button == engine::PointerButton::Primary);
}

void AnimatedButton::Press() {
  if (!isActiveAndEnabled()) return;
  setAnimatorTrigger("Pressed", true);
  invoke(kClickDelaySeconds, [this] { onClick.emit(); });
}

engine::Routine AnimatedButton::pulse(engine::Vec3 base) {
  const engine::Vec3 big{base.x * kPulseFactor, base.y * kPulseFactor, base.z};
  for (;;) {
    for (int leg = 0; leg < 2; ++leg) {
      const engine::Vec3 from = leg == 0 ? base : big;
      const engine::Vec3 to = leg == 0 ? big : base;
      float t = 0;
      while (t < kPulseSeconds) {
        co_await engine::NextFrame{};
        // Elapsed time drives each leg: from scale 1, half a second into the growing leg gives 1 +
        // 0.1 * 0.75 = 1.075. The clamp makes the last step land exactly on the end value, even
        // after a long frame.
        t += runtime().time().deltaTime;
        transform().localScale = engine::math::lerp(from, to, easeOutQuad(engine::math::clamp01(t / kPulseSeconds)));
      }
    }
  }
}
