#pragma once
// Selectable: the interactable state and colour-tint transition shared by
// Button, Toggle and InputField.
//
// isInteractable() is `interactable` and no enabled CanvasGroup above with
// interactable off (up to one that ignores parent groups). Visibility is a
// separate matter: a hidden object gets no events, a visible non-interactable
// one still blocks touches but ignores them. The target graphic's tint follows
// the state: disabled, pressed or normal.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

enum class Transition { None, ColorTint };

struct ColorBlock {
  Color normal = Color::white();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  /// Graphic tinted by the transition; defaults to a Graphic on this object.
  Ref<Graphic> targetGraphic;

  bool isInteractable() const;
  /// The primary pointer went down on it and has not been released.
  bool isPressed() const { return pressed_; }

  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;

 protected:
  void awake() override;
  void onDisable() override;
  void update(float dt) override;
  void refreshTint();

 private:
  bool pressed_ = false;
};

}  // namespace engine::ui
