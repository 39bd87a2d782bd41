#pragma once
// Transition: the fade overlay that carries out a scene change.
//
// LoadLevel makes an object "Transition" with this component; its creation
// step makes its own "TransitionCanvas" (a screen-space canvas drawn over
// everything, kept across scene loads), then the fade routine runs, each wait
// lasting to the end of the current frame:
//   overlay alpha 0 → rises by frame time / (duration / 2) → 1 → the scene
//   load is asked for → falls back to 0 → the background music's volume is
//   set (0.5 in "GameScreen", else 1; skipped without music) → the
//   transition's own canvas is destroyed with everything under it.
// The overlay blocks touches while it exists, so nothing under it can start a
// second transition. Overlapping transitions each have and remove their own canvas.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vec.h"

class Transition : public engine::Component {
 public:
  static constexpr const char* kGameSceneName = "GameScreen";

  /// The newest transition's canvas ("TransitionCanvas"), or null.
  static engine::GameObject* canvasObject();

  /// Starts a transition to scene `level` lasting `durationSeconds` (1 by
  /// default in ScreenTransition); `overlayTemplate` (may be empty) replaces
  /// the plain colour overlay. Answers the new transition.
  static Transition& LoadLevel(const std::string& level, float durationSeconds, const engine::Template& overlayTemplate,
                               engine::Color fadeColor);

  /// This transition's own canvas, or null once it is gone.
  engine::GameObject* canvas() const { return canvas_.get(); }
  /// Current overlay alpha (0 clear, 1 covered).
  float overlayAlpha() const { return alpha_; }
  engine::GameObject* overlay() const { return overlay_.get(); }

 protected:
  void awake() override;

 private:
  engine::Routine fade(std::string level, float duration, engine::Template overlayTemplate, engine::Color color);
  void setAlpha(float a);

  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<engine::GameObject> overlay_;
  float alpha_ = 0;
};
