#include "board/boosters/HammerAnim.h"

#include "board/model/PoolReturn.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

void HammerAnim::onEnable() {
  if (auto* skel = explosionAnimator.get()) skel->gameObject().setActive(false);
  if (auto* picture = GOBubbleAnimator.get()) picture->setActive(true);
}

void HammerAnim::destroyPostAnimation() { startRoutine(blast()); }

engine::Routine HammerAnim::blast() {
  float seconds = 0;
  if (auto* skel = explosionAnimator.get()) {
    skel->gameObject().setActive(true);
    skel->setAnimation(0, explosionAnimation, false);
    seconds = skel->clipDuration(explosionAnimation);
  }
  if (auto* picture = GOBubbleAnimator.get()) picture->setActive(false);
  co_await engine::WaitSeconds{seconds};
  returnToPool(&gameObject());
}
