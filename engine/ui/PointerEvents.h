#pragma once
// Pointer event data and the handler interfaces UI components implement.
//
// The EventSystem sends each event to the first object, from the hit target up
// through its ancestors, that has an enabled component implementing the
// matching interface; every such component on that object receives it.
#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

/// One pointer interaction, from press to release.
struct PointerEventData {
  PointerButton button = PointerButton::Primary;
  Vec2 position;                  ///< screen pixels, origin top-left
  Vec2 pressPosition;             ///< where the press began
  Vec2 delta;                     ///< movement since the last event, screen pixels (y down)
  GameObject* pressed = nullptr;  ///< object that received the press (may be null)
  bool dragging = false;
  /// Set by a handler to stop ScrollRect-style parents from also reacting.
  bool used = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  /// Sent to the object that received the press, wherever the pointer is released.
  virtual void onPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  /// Press and release over the same handler, without a drag taken by another object.
  virtual void onPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void onBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void onDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void onEndDrag(PointerEventData& e) = 0;
};
/// Sent at the press to the object that would take a drag (stops inertia).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};

}  // namespace engine::ui
