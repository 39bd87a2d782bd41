#pragma once
// PGBHowToPlay: the help of a pre-game booster, opened from the how-to-play
// popup: the booster's description and its looping demonstration
// (PGBDemonstrations.h). Its layout's close button closes it.
#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "foundation/events/GameTypes.h"
#include "foundation/ui/Popup.h"

namespace engine::ui {
class Text;
}

class PGBHowToPlay : public Popup {
 public:
  static constexpr const char* kPath = "Popups/Tutorials/PGBHowToPlay";

  engine::Ref<engine::ui::Text> txtDescription;
  engine::Ref<engine::GameObject> GOAnimationParent;
  /// Extra Bubbles, Super Swap, Charge Fill.
  std::array<engine::Template, 3> demonstrations{};
  PGBType type = PGBType::ExtraBubbles;

  /// Stores the type, writes its description (another value leaves the
  /// layout's text) and shows its demonstration (Super Swap for 1, Charge
  /// Fill for 2, Extra Bubbles otherwise).
  void setupForPGBType(int typeValue);
  void setupText();
  void setupAnimation();

 private:
  int typeValue_ = 0;
};
