/*
 * Derives interactability by walking up the parent chain and turns it, with the pressed flag, into
 * a tint on the target graphic. Pointer events and disabling change the flag and repaint at once;
 * update repaints every frame.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::isInteractable() const {
  if (!interactable) return false;
  for (const GameObject* g = &gameObject(); g; g = g->parent()) {
    bool stop = false;
    for (auto* grp : g->getComponents<CanvasGroup>()) {
      if (!grp->enabled()) continue;
      if (!grp->interactable) return false;
      // Every group on this object is still checked before the walk stops here, so a sibling group
      // can still refuse.
      stop = stop || grp->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

void Selectable::awake() {
  if (!targetGraphic) targetGraphic = getComponent<Graphic>();
  refreshTint();
}

void Selectable::onDisable() {
  pressed_ = false;
  refreshTint();
}

// Changes to `interactable` or to a parent CanvasGroup call nothing here, so the tint is polled.
void Selectable::update(float) { refreshTint(); }

void Selectable::onPointerDown(PointerEventData& e) {
  if (e.button == PointerButton::Primary && isInteractable()) pressed_ = true;
  refreshTint();
}

void Selectable::onPointerUp(PointerEventData&) {
  pressed_ = false;
  refreshTint();
}

void Selectable::refreshTint() {
  Graphic* g = targetGraphic.get();
  if (!g || transition != Transition::ColorTint) return;
  // Disabled wins over pressed, even while the pointer is still held.
  g->tint = !isInteractable() ? colors.disabled : pressed_ ? colors.pressed : colors.normal;
}

}  // namespace engine::ui
