#pragma once
// AlmostThere: an animated caption. At creation its canvas shrinks to nothing
// and its resting local y is remembered; each time the component is enabled
// it plays once: fade in with a scale to 1 (0.2 s), rise to local y 600
// (0.6 s), a 0.04 s pause, grow to 1.5 (0.6 s), a 0.2 s pause, fade out
// (0.4 s), then back to scale 0 and the resting y at once (also when it is
// switched off half-way). Its scene decides when to switch it on. Main thread only.
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

class AlmostThere : public engine::Component {
 public:
  static constexpr float kRiseToY = 600;

  /// The caption object; it carries a CanvasGroup.
  engine::Ref<engine::GameObject> canvas;
  /// The caption's resting local y.
  float position = 0;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  /// Hidden at its resting place.
  void rest();

  engine::tween::Sequence sequence_;
};
