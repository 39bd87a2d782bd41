#pragma once
// The hammer of the tap-and-blast booster: the booster's picture until it
// lands, then the blast clip, after which the booster goes back to its pool.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SkeletonAnimation;
}

class HammerAnim : public engine::Component {
 public:
  /// The blast's skeletal animation (its object is hidden until the blast).
  engine::Ref<engine::SkeletonAnimation> explosionAnimator;
  /// The hammer bubble's picture.
  engine::Ref<engine::GameObject> GOBubbleAnimator;
  std::string explosionAnimation = "blast";

  /// Shows the blast, hides the picture, plays the clip, waits its length and
  /// returns the booster (the object this sits on) to its pool.
  void destroyPostAnimation();

 protected:
  void onEnable() override;

 private:
  engine::Routine blast();
};
