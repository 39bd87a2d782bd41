#pragma once
// FocusButton: the map's tutorial overlay. It dims everything but one control,
// puts its own button over that control and loops a tapping hand on it; the
// tap re-enables the map's top input, hides the overlay and then performs the
// control's action. Showing it again replaces the running tap loop.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/math/Vec.h"

namespace engine::ui {
class Button;
}
class AnimatedButton;

/// Implemented by the map screen (the component on the object "LevelScreen").
class ITopInputGate {
 public:
  virtual ~ITopInputGate() = default;
  virtual void EnableTopInput() = 0;
};

class FocusButton : public engine::Component {
 public:
  /// Set and read by the recipe tutorial steps.
  bool isShowingFirstRecipeTutorial = false;

  engine::Ref<engine::GameObject> mask;
  /// The overlay, hidden until shown.
  engine::Ref<engine::GameObject> focusUI;
  /// The overlay's own button, placed over the focused control.
  engine::Ref<engine::ui::Button> myButton;
  engine::Ref<engine::GameObject> GOTapAnim;  ///< hand group
  engine::Ref<engine::GameObject> GOHand2;    ///< the hand
  engine::Ref<engine::GameObject> GOTouch2;   ///< the touch ring

  /// Focuses an AnimatedButton: the overlay's tap calls its Press().
  void Focus(AnimatedButton& button, bool HandAtTop);
  /// Focuses a standard button: the overlay's tap fires its click event.
  void Focus(engine::ui::Button& button, bool HandAtTop);
  /// Moves the overlay's button and mask (local position).
  void SetCustomFocusPosition(engine::Vec3 localPosition);

  bool tapLoopRunning() const { return tapLoop_.running(); }

 private:
  void show(engine::Vec3 worldPosition, std::function<void()> action, bool handAtTop);
  engine::Routine tapAnimation();
  void setRingAlpha(float a);

  engine::RoutineHandle tapLoop_;
  engine::Connection tapConnection_;
};
