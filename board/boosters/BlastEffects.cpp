/*
 * Enabling the object starts a routine that plays the blast clip, waits the seconds playOnce
 * returns, then hands the object back to its pool.
 */
#include "board/boosters/BlastEffects.h"

#include "board/boosters/PlayOnce.h"
#include "board/model/PoolReturn.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

void BlastEffects::onEnable() {
  if (!animator) animator = gameObject().getComponentInChildren<engine::SkeletonAnimation>(true);
  startRoutine(playThenReturn());
}

engine::Routine BlastEffects::playThenReturn() {
  co_await engine::WaitSeconds{playOnce(animator.get(), animationBlast)};
  returnToPool(&gameObject());
}
