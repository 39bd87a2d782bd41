#pragma once
// AnimatedButton: the game's button. A primary click on an interactable button
// plays "Pressed" and fires onClick 0.1 s later; further clicks are ignored for
// 0.5 s. A button hidden inside that block is usable again when shown again.
// A button whose child text reads "Play" pulses its scale between s and 1.1 s
// on x and y, 1 s each way, for as long as it exists.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/math/Vec.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class RectTransform;
}

class AnimatedButton : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  static constexpr float kClickDelaySeconds = 0.1f;
  static constexpr float kBlockSeconds = 0.5f;
  static constexpr float kPulseSeconds = 1.0f;
  static constexpr float kPulseFactor = 1.1f;

  bool Interactable = true;
  /// Fired 0.1 s after an accepted press.
  engine::Signal<> onClick;

  /// Looked up on the first frame.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::RectTransform> rect;

  /// Plays the press and fires onClick 0.1 s later (only while active).
  void Press();
  /// The pointer-click step: ignored unless interactable, made with the
  /// primary button and not inside the block after the last accepted click.
  void handleClick(bool primaryButton);
  void onPointerClick(engine::ui::PointerEventData& e) override;
  bool blockInput() const { return blockInput_; }
  bool pulsing() const { return pulse_.running(); }

 protected:
  /// First-frame hook, after the animator lookup and the pulse check.
  virtual void onButtonStart() {}

  void start() final;
  void onEnable() final;
  void onDisable() final;

 private:
  engine::Routine pulse(engine::Vec3 base);
  void setAnimatorTrigger(const char* trigger, bool enableFirst);
  bool childTextReadsPlay() const;

  bool blockInput_ = false;
  bool pulses_ = false;
  engine::Vec3 pulseBase_{1, 1, 1};
  engine::RoutineHandle pulse_;
};
