/*
 * Plays the beam's shot clip and sound and pools the booster after the clip's length; enabling
 * resets the rotation, so a turn left from an earlier use does not carry over.
 */
#include "board/boosters/IGBBeamBubble.h"

#include "board/boosters/PlayOnce.h"
#include "board/model/BoardSounds.h"
#include "board/model/PoolReturn.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

void IGBBeamBubble::onEnabled() { transform().localEulerAngles = {0, 0, 0}; }

void IGBBeamBubble::destroyPostAnimation() { startRoutine(shot()); }

engine::Routine IGBBeamBubble::shot() {
  // The lookup runs while animator is unset, so a reference found or assigned earlier is kept.
  if (!animator) animator = gameObject().getComponentInChildren<engine::SkeletonAnimation>(true);
  const float seconds = playOnce(animator.get(), shoot);
  BoardSounds::Play(runtime(), "Beam");
  co_await engine::WaitSeconds{seconds};
  returnToPool(&gameObject());
}
