#pragma once
// PGBSelectionTutorial: a pre-game booster's tutorial over the start popup.
// The start popup's real toggle is lifted into this popup and set at
// (its x, -580) at scale 0.9, a hand points at it from 200 units above, a
// hint image bobs sideways, the text describes the booster and its looping
// demonstration plays above (PGBDemonstrations.h). A press of the toggle
// first does what it always does (arming the granted booster), then
// btnPGBPressed puts it back in the start popup where it was, at scale 1,
// and closes this popup.
#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"
#include "engine/math/Vec.h"
#include "engine/tween/Sequence.h"
#include "foundation/events/GameTypes.h"
#include "foundation/ui/Popup.h"

namespace engine::ui {
class Text;
}

class PGBSelectionTutorial : public Popup {
 public:
  static constexpr float kToggleY = -580, kToggleScale = 0.9f, kHandAboveToggle = 200;

  engine::Ref<engine::GameObject> GOHand, GOImage;
  engine::Ref<engine::ui::Text> txtDescription;
  engine::Ref<engine::GameObject> GOAnimationParent;
  /// Extra Bubbles, Super Swap, Charge Fill.
  std::array<engine::Template, 3> demonstrations{};
  PGBType type = PGBType::ExtraBubbles;
  engine::Ref<engine::GameObject> GOButton;
  engine::Ref<engine::GameObject> prevParent;
  engine::Vec2 prevPos{};

  /// Lifts `toggle` (the ButtonPGB's object) into the popup for `type`.
  void setupForPGBType(int typeValue, engine::GameObject& toggle);
  /// After the toggle's own handler: the toggle goes back, the popup closes.
  void btnPGBPressed();

 private:
  engine::tween::Sequence hint_;
  engine::ScopedConnection pressed_;
  std::size_t prevIndex_ = 0;
};
