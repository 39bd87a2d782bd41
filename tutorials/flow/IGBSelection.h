#pragma once
// IGBSelection: the first stage of an in-game booster's tutorial. The real
// booster button is lifted into the popup where it stood on screen, a hand
// points at it from 150 units above, a hint image bobs sideways and the text
// names the booster. The popup has no close button and ignores touches
// outside: only the booster button leads on (TutorialManager.h).
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "foundation/ui/Popup.h"

namespace engine::ui {
class Text;
}

class IGBSelection : public Popup {
 public:
  static constexpr float kHandAboveButton = 150;

  engine::Ref<engine::GameObject> GOHand, GOImage;
  engine::Ref<engine::ui::Text> txtDescription;
  /// Not read.
  int IGBType = 0;

  /// Lifts `button` into the popup (keeping its place), puts the hand above
  /// it and writes the text for `type`.
  void setupForIGBType(int type, engine::GameObject& button);

 private:
  engine::tween::Sequence hint_;
};
