#pragma once
// Small looping hints the help and tutorial layouts use.
//
//   HelpButtonAnimation     the game's button, pulsing: on its first frame it
//                           scales to 1.1 times its scale on x and y over 1 s,
//                           then back over 1 s, without end; its press
//                           animator is switched off
//   HandTapAnimationScript  an upside-down hand tapping, each time it is
//                           enabled: hand at 220 degrees, ring at scale 0 and
//                           alpha 0; the hand turns to 180 (0.4 s) as the ring
//                           fades in (0.2 s); WAIT 0.2; it turns back to 220
//                           (0.5 s) as the ring fades out (0.5 s) and grows to
//                           1.3 (0.2 s); WAIT 0.3; again. Disabling it stops
//                           the pass under way; enabling it starts one chain.
//   HowToScrollView         puts its list back at the top when it is created,
//                           on its first frame, and when it is shown or hidden
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/tween/Sequence.h"
#include "foundation/ui/AnimatedButton.h"

namespace engine::ui {
class ScrollRect;
}

class HelpButtonAnimation : public AnimatedButton {
 public:
  static constexpr float kPulseSeconds = 1, kPulseFactor = 1.1f;

 protected:
  void onButtonStart() override;

 private:
  void pulseTo(bool out);
  engine::Vec3 from_{1, 1, 1}, to_{1, 1, 1};
};

class HandTapAnimationScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> GOHand2, GOTouch2;

  /// A pass is under way.
  bool tapping() const { return pass_.isActive(); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void nextPass();
  engine::tween::Sequence pass_;
};

namespace help_widgets {

/// A round "?" help button of the game's art under `parent`, pulsing, that
/// calls `onClick` when pressed.
HelpButtonAnimation& helpButton(engine::GameObject& parent, engine::Vec2 pos, std::function<void()> onClick);

}  // namespace help_widgets

class HowToScrollView : public engine::Component {
 public:
  engine::Ref<engine::ui::ScrollRect> rect;

  void toTop();

 protected:
  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
};
