#pragma once
// TutorialBubble: a mock bubble of a lesson (every cell of its board and its
// shot bubble). It shows its colour's sprite; the shot bubble can show the
// charged shot instead, spinning by -360 degrees every 0.5 s at constant
// speed, each turn going on from where the last ended, until a colour is set
// again: the spin stops and the picture turns back upright.
//
// On its first frame it shows the colour its layout gave it. A value outside
// the five colours is stored and leaves the sprite as it is (special cells
// carry one). Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "foundation/events/GameTypes.h"

namespace engine::ui {
class Image;
}

class TutorialBubble : public engine::Component {
 public:
  /// Seconds of one spin turn.
  static constexpr float kSpinSeconds = 0.5f;

  ColorBubbleType color = ColorBubbleType::Red;
  engine::Ref<engine::ui::Image> imgBubble;
  engine::SpritePtr spriteRedBubble, spriteGreenBubble, spriteBlueBubble, spriteYellowBubble, spriteOtherBubble,
      spriteChargedShot;
  /// The spin, while it shows the charged shot.
  engine::tween::Tween seq;

  /// Stops a spin, stores `c` and shows its sprite (Purple: spriteOtherBubble).
  void setupForColor(ColorBubbleType c);
  /// SPIN: the charged shot's sprite, turning without end.
  void setupForChargedShot();
  bool spinning() const { return seq.isActive(); }

 protected:
  void start() override;
};
