/*
 * Carries a popup from creation to destruction, with closing_ as the state its steps share.
 * Close() takes the popup off its screen's stacks and destroys it, at once or after the animation.
 * Destruction without Close() reaches the same ClosePopup() call through onListenerDestroy(), and
 * closing_ keeps the two paths from both making it.
 */
#include "foundation/ui/Popup.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/ui/BaseScreen.h"

void Popup::awake() {
  animator = engine::Ref<engine::Animator>(getComponentInChildren<engine::Animator>(true));
  onPopupAwake();
}

bool Popup::hasAnimator() const { return animator.alive(); }

void Popup::onFirstFrame() {
  if (raisesOnOpen()) OnOpen.emit();
  onPopupStart();
}

void Popup::update(float dt) {
  if (closeOnOutsideTouch && !closing_) {
    if (auto* in = runtime().findService<engine::Input>()) {
      if (in->touchCount() > 0 || (in->pointerDownThisFrame() && in->pointerButton() == engine::PointerButton::Primary))
        Close();
    }
  }
  // Also runs in the frame that closes the popup and while "Close" plays.
  onPopupUpdate(dt);
}

void Popup::Close() {
  if (closing_) return;
  // Set before OnClose is raised, so a handler that calls Close() again returns at the check
  // above.
  closing_ = true;
  OnClose.emit();
  if (BaseScreen* screen = ParentScreen.get()) screen->ClosePopup(*this);
  // While it plays its way out it takes no touch: it is no longer open.
  auto* group = getComponent<engine::ui::CanvasGroup>();
  if (!group) group = &gameObject().addComponent<engine::ui::CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;
  if (!hasAnimator()) {
    runtime().destroy(gameObject());
  } else {
    playCloseAnimation();
    runtime().destroy(gameObject(), kCloseAnimationSeconds);
  }
}

void Popup::onListenerDestroy() {
  if (closing_) return;
  if (BaseScreen* screen = ParentScreen.get()) screen->ClosePopup(*this);
}

void Popup::playCloseAnimation() {
  if (engine::Animator* a = animator.get()) {
    a->setEnabled(true);
    a->play("Close");
  }
}
