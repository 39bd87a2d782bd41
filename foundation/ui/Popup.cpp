#include "foundation/ui/Popup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "foundation/ui/BaseScreen.h"

#if __has_include("engine/anim/Animator.h")
#include "engine/anim/Animator.h"
#define QM_HAS_ANIMATOR 1
#endif

void Popup::awake() {
#ifdef QM_HAS_ANIMATOR
  animator_ = engine::Ref<engine::Component>(getComponentInChildren<engine::Animator>(true));
#endif
  onPopupAwake();
}

bool Popup::hasAnimator() const { return animator_.alive(); }

void Popup::onFirstFrame() {
  OnOpen.emit();
  onPopupStart();
}

void Popup::update(float dt) {
  if (closeOnOutsideTouch && !closing_) {
    if (auto* in = runtime().findService<engine::Input>()) {
      if (in->touchCount() > 0 || in->pointerDownThisFrame()) Close();
    }
  }
  onPopupUpdate(dt);
}

void Popup::Close() {
  if (closing_) return;
  closing_ = true;
  OnClose.emit();
  if (BaseScreen* screen = ParentScreen.get()) screen->ClosePopup(*this);
  if (!hasAnimator()) {
    runtime().destroy(gameObject());
  } else {
    playCloseAnimation();
    runtime().destroy(gameObject(), kCloseAnimationSeconds);
  }
}

void Popup::playCloseAnimation() {
#ifdef QM_HAS_ANIMATOR
  if (auto* a = static_cast<engine::Animator*>(animator_.get())) a->play("Close");
#endif
}
