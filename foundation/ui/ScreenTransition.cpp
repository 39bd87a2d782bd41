/*
 * Passes its settings to Transition::LoadLevel, then raises the play event for one scene name.
 */
#include "foundation/ui/ScreenTransition.h"

#include "foundation/ui/Transition.h"

void ScreenTransition::PerformTransition() {
  Transition::LoadLevel(Scene, Duration, overlayTemplate, Color);
  if (Scene == "LevelScreen" && PlayPressedEvent.hasListeners()) PlayPressedEvent.emit();
}
