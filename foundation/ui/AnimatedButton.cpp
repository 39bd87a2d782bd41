#include "foundation/ui/AnimatedButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#if __has_include("engine/anim/Animator.h")
#include "engine/anim/Animator.h"
#define QM_HAS_ANIMATOR 1
#endif
#if __has_include("engine/ui/Text.h")
#include "engine/ui/Text.h"
#define QM_HAS_UI_TEXT 1
#endif

namespace {
float easeOutQuad(float t) { return 1 - (1 - t) * (1 - t); }

[[maybe_unused]] std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
}  // namespace

bool AnimatedButton::childTextReadsPlay() const {
#ifdef QM_HAS_UI_TEXT
  for (auto* t : gameObject().getComponentsInChildren<engine::ui::Text>(true))
    if (trimmed(t->text) == "Play") return true;
#endif
  return false;
}

void AnimatedButton::start() {
#ifdef QM_HAS_ANIMATOR
  animator_ = engine::Ref<engine::Component>(getComponent<engine::Animator>());
#endif
  if (childTextReadsPlay()) {
    pulse_ = startRoutine(pulse(transform().localScale));
    if (auto* a = animator_.get()) a->setEnabled(false);
  }
  onButtonStart();
}

void AnimatedButton::onEnable() {
  // A routine that would have cleared the block stopped with the object.
  blockInput_ = false;
  setAnimatorTrigger("Idle", false);
}

void AnimatedButton::onDisable() { setAnimatorTrigger("Idle", false); }

void AnimatedButton::setAnimatorTrigger(const char* trigger, bool enableFirst) {
#ifdef QM_HAS_ANIMATOR
  if (auto* a = static_cast<engine::Animator*>(animator_.get())) {
    if (enableFirst) a->setEnabled(true);
    a->setTrigger(trigger);
  }
#else
  (void)trigger;
  (void)enableFirst;
#endif
}

void AnimatedButton::handleClick(bool primaryButton) {
  if (!Interactable || !primaryButton || blockInput_) return;
  blockInput_ = true;
  Press();
  if (gameObject().activeInHierarchy()) invoke(kBlockSeconds, [this] { blockInput_ = false; });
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
        t += runtime().time().deltaTime;
        transform().localScale = engine::math::lerp(from, to, easeOutQuad(engine::math::clamp01(t / kPulseSeconds)));
      }
    }
  }
}
