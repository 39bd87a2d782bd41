#pragma once
// ScreenTransition: starts a scene change to `Scene` (bound to buttons, called
// by popups and by logout).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"
#include "engine/math/Vec.h"

class ScreenTransition : public engine::Component {
 public:
  std::string Scene = "<Insert scene name>";
  /// The whole transition, seconds.
  float Duration = 1;
  /// Replaces the plain colour overlay when set.
  engine::Template overlayTemplate;
  engine::Color Color = engine::Color::black();

  /// Raised when a transition to "LevelScreen" starts.
  static inline engine::Signal<> PlayPressedEvent;

  void PerformTransition();
};
