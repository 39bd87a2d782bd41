/*
 * Swaps the booster's picture for a skeletal blast clip and pools the object once the clip's
 * length has passed; enabling it again restores the picture, so a reused object starts afresh.
 */
#include "board/boosters/HammerAnim.h"

#include "board/boosters/PlayOnce.h"
#include "board/model/PoolReturn.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

void HammerAnim::onEnable() {
  if (auto* skel = explosionAnimator.get()) skel->gameObject().setActive(false);
  if (auto* picture = GOBubbleAnimator.get()) picture->setActive(true);
}

void HammerAnim::destroyPostAnimation() { startRoutine(blast()); }

engine::Routine HammerAnim::blast() {
  // onEnable hid this object, so it has to be shown again before the clip is started on it.
  if (auto* skel = explosionAnimator.get()) skel->gameObject().setActive(true);
  const float seconds = playOnce(explosionAnimator.get(), explosionAnimation);
  if (auto* picture = GOBubbleAnimator.get()) picture->setActive(false);
  co_await engine::WaitSeconds{seconds};
  returnToPool(&gameObject());
}
