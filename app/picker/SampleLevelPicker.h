#pragma once
// SampleLevelPicker: the "LevelScreen" scene while the chapter map does not
// exist yet: one button per shipped sample level with its stored stars. A
// tap opens the level's start popup, as a pin of the map does: its Play
// starts the level when the player may play (else the lives popup opens).
// A pulsing help button opens the how-to-play popup.
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "foundation/ui/BaseScreen.h"

class AnimatedButton;

class SampleLevelPicker : public BaseScreen {
 public:
  static constexpr const char* kStartPopup = "Popups/StartGamePopup";

  /// The level buttons, level 1 first.
  std::vector<engine::Ref<AnimatedButton>> levelButtons;

  /// A level button was tapped.
  void PickLevel(int level);
  /// The level that was picked last (0: none yet).
  int picked() const { return picked_; }

 private:
  int picked_ = 0;
};

namespace sample_level_picker {

/// Builds the picker scene: canvas, background, title, level grid, currency bar.
void build(engine::Runtime& rt);

}  // namespace sample_level_picker
