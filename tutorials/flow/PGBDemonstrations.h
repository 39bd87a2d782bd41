#pragma once
// The looping demonstrations of the three pre-game boosters, shown by the
// pre-game booster's tutorial (PGBSelectionTutorial.h) and by its help popup
// (PGBHowToPlay.h). Each starts on its own first frame and loops without end.
//
//   Extra Bubbles  the counter shows 25; WAIT 0.4; "+5" fades in (0.4 s);
//                  WAIT 1; it slides to x 0 (1 s), then fades and shrinks
//                  away (0.4 s); WAIT 0.2, 26; then 27, 28, 29, 30, 0.1 s
//                  apart; WAIT 2; "+5" back at x 300 and scale 1, counter 25
//   Super Swap     three bubbles at scales 1, 0.85, 0.7 on a pivot; each
//                  WAIT d, the pivot turns on by 120 degrees (0.4 s) while
//                  the scales pass on to the next bubble; after 360, WAIT d
//   Charge Fill    the charge ring turns a full 360 degrees in 1 s at constant
//                  speed while the outer ring grows to scale 1
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class Text;
}

class PGBExtraBubblesTutorial : public engine::Component {
 public:
  static constexpr int kStart = 25, kEnd = 30;
  static constexpr float kLabelStartX = 300;

  engine::Ref<engine::GameObject> plus5;
  engine::Ref<engine::ui::Text> textMain, textOutline;
  int value = kStart;

  /// What the counter shows now.
  int shown() const { return shown_; }

 protected:
  void start() override;

 private:
  void show(int v);
  engine::tween::Sequence loop_;
  int shown_ = kStart;
};

class PGBSuperSwapTutorial : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pivot, bubble1, bubble2, bubble3;
  float duration = 1;

 protected:
  void start() override;

 private:
  engine::tween::Sequence loop_;
};

/// Spelled so.
class PGBChargeFillTuorial : public engine::Component {
 public:
  engine::Ref<engine::GameObject> chargeFill, ring;

 protected:
  void start() override;

 private:
  engine::tween::Sequence loop_;
};

namespace pgb_demonstrations {

/// The three demonstrations' templates, by PGBType (Extra Bubbles, Super
/// Swap, Charge Fill), each about 600 x 300 canvas units.
engine::Template extraBubbles();
engine::Template superSwap();
engine::Template chargeFill();

}  // namespace pgb_demonstrations
