#pragma once
// The touch-blocking panel laid under a popup: a full-screen black image that
// fades between transparent and dim. The fades run as routines of the panel
// itself, so a panel fading out after its popup closed finishes on its own.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class DimPanel : public engine::Component {
 public:
  /// Alpha of the dimmed state (219 / 255 rounded to a 1/256 step).
  static constexpr float kDimAlpha = 0.859375f;
  static constexpr float kFadeSeconds = 0.2f;

  float alpha() const { return alpha_; }
  void setAlpha(float a);
  /// Fades linearly from the current alpha to `target` over `seconds`, then
  /// calls `done`. A new fade replaces one that runs.
  void fadeTo(float target, float seconds, std::function<void()> done = {});
  /// Fades to transparent, then destroys the panel's object.
  void fadeOutAndDestroy();
  bool fading() const { return fade_.running(); }

 private:
  engine::Routine fadeRoutine(float from, float target, float seconds, std::function<void()> done);

  float alpha_ = 0;
  engine::RoutineHandle fade_;
};
