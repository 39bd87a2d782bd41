#include "board/boosters/BlastEffects.h"

#include "board/model/PoolReturn.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

void BlastEffects::onEnable() {
  if (!animator) animator = gameObject().getComponentInChildren<engine::SkeletonAnimation>(true);
  startRoutine(playThenReturn());
}

engine::Routine BlastEffects::playThenReturn() {
  float seconds = 0;
  if (auto* skel = animator.get()) {
    skel->setAnimation(0, animationBlast, false);
    seconds = skel->clipDuration(animationBlast);
  }
  co_await engine::WaitSeconds{seconds};
  returnToPool(&gameObject());
}
