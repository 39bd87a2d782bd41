/*
 * Pointer clicks pass a button check, then share press() and its state check with direct callers.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::onPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Primary) return;
  press();
}

void Button::press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.emit();
}

}  // namespace engine::ui
