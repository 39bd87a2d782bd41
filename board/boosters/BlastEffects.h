#pragma once
// A pooled blast effect: each time it is taken it plays its blast and goes
// back to its pool when the clip has played.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SkeletonAnimation;
}

class BlastEffects : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> animator;
  std::string animationBlast = "blast";

 protected:
  void onEnable() override;

 private:
  engine::Routine playThenReturn();
};
