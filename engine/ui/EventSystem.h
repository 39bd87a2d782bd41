#pragma once
// EventSystem: turns the frame's pointer input into UI events.
//
// Runs in the Input phase after the platform backend (hook order 100). Each
// frame, in this order: a press hit-tests the pointer against the raycast
// targets of every canvas, top-most first (later in draw order on top; across
// canvases by sorting layer, then order, then tree order), and sends
// pointer-down to the first handler from the hit object up through its
// ancestors; movement past `dragThresholdPx` begins a drag (primary button
// only) on the nearest drag handler, which cancels the click when it is not
// the pressed object; a release sends pointer-up to the pressed object, a
// click when released over the same click handler, and end-drag.
//
// A Graphic is a target while its object is active, it is enabled, it has
// raycastTarget set and no CanvasGroup above turns blocksRaycasts off; alpha
// does not matter. RectMask2D clips hits as it clips drawing.
//
// Created by the first Canvas (or rt.service<EventSystem>()).
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vec.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Canvas;
class Graphic;

/// Receives keyboard focus from the EventSystem (InputField).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void onSelect() = 0;
  virtual void onDeselect() = 0;
  /// Text typed while selected (UTF-8), a backspace, and Enter.
  virtual void onTextInput(const std::string&) {}
  virtual void onBackspace() {}
  virtual void onSubmit() {}
};

class EventSystem : public Service {
 public:
  explicit EventSystem(Runtime& rt);

  struct Hit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
  };
  /// Every target under `screen` (pixels, origin top-left), top-most first.
  std::vector<Hit> raycastAll(Vec2 screen);
  /// The object of the top-most target under `screen`, or null.
  GameObject* raycast(Vec2 screen);
  /// Whether the current pointer position is over a UI target.
  bool isPointerOverUI();
  bool isPointerOverUI(Vec2 screen) { return raycast(screen) != nullptr; }

  /// Distance in screen pixels the pointer moves before a drag begins.
  float dragThresholdPx = 10;

  // ---- keyboard focus and text ------------------------------------------------
  /// The object with focus (an InputField), or null.
  GameObject* selected() const { return selected_.get(); }
  /// Moves focus; the old holder gets onDeselect, the new one onSelect.
  void setSelected(GameObject* obj);
  /// True while something with focus takes text (the backend starts SDL text input).
  bool wantsTextInput() const { return selected_.get() != nullptr; }
  /// SDL text-input events and editing keys, routed to the focused object.
  void textInput(const std::string& utf8);
  void backspace();
  void submit();

  /// One frame of pointer processing (the Input hook calls it).
  void process();
  /// Whether a press is in progress, and its data.
  bool pointerActive() const { return active_; }
  const PointerEventData& pointerData() const { return data_; }

 private:
  void press(Vec2 pos, PointerButton button);
  void move(Vec2 pos);
  void release(Vec2 pos);

  Runtime& rt_;
  ScopedConnection hook_;
  bool active_ = false;
  PointerEventData data_;
  Ref<GameObject> pressObj_, clickObj_, dragObj_;
  Ref<GameObject> selected_;
  Vec2 lastPos_{};
};

}  // namespace engine::ui
