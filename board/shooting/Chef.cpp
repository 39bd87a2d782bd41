/*
 * Drives the chef's skeleton on a single track, where setAnimation starts a clip at once and
 * addAnimation queues a follower. The follower's delay is the first clip's length, so it begins as
 * that clip ends. Without an animator no clip is played. The end-of-turn reaction is held as a
 * clip name that other code may change during the turn.
 */
#include "board/shooting/Chef.h"

#include "engine/anim/Clips.h"

namespace {
constexpr int kTrack = 0;
}

void Chef::awake() {
  // An animator assigned beforehand is kept; otherwise the one on the same object is used.
  if (!animator) animator = getComponent<engine::SkeletonAnimation>();
}

void Chef::start() {
  reactionAnimation = badShot;
  PlayIdleAnimation();
}

bool Chef::playing(const std::string& clip) const {
  // False without an animator, so callers still need their own null check.
  const engine::SkeletonAnimation* a = animator.get();
  return a && a->isPlaying(kTrack, clip);
}

void Chef::PlayIdleAnimation() {
  engine::SkeletonAnimation* a = animator.get();
  if (!a || playing(shooting)) return;
  a->setAnimation(kTrack, idle, true);
}

void Chef::PlayAimingAnimation() {
  engine::SkeletonAnimation* a = animator.get();
  if (!a || playing(shooting)) return;
  a->setAnimation(kTrack, transitionIdleToAiming, false);
  a->addAnimation(kTrack, aiming, true, a->clipDuration(transitionIdleToAiming));
}

void Chef::PlayShootingAnimation() {
  engine::SkeletonAnimation* a = animator.get();
  if (!a) return;
  a->setAnimation(kTrack, shooting, false);
  a->addAnimation(kTrack, lookingUp, false, a->clipDuration(shooting));
}

void Chef::PlayShotReactionAnimation() {
  engine::SkeletonAnimation* a = animator.get();
  if (a && !playing(win) && !playing(lose)) {
    a->setAnimation(kTrack, reactionAnimation, false);
    a->addAnimation(kTrack, idle, true, a->clipDuration(reactionAnimation));
  }
  // Reset outside the condition, so a reaction that was not played cannot leak into the next turn.
  reactionAnimation = badShot;
}

void Chef::PlayGameOverReactionAnimation(bool isWin) {
  engine::SkeletonAnimation* a = animator.get();
  if (!a) return;
  if (isWin)
    a->setAnimation(kTrack, win, false);
  else
    a->setAnimation(kTrack, lose, true);
}

// The clip names must match the default strings of the members, which are used to look them up.
void Chef::addClips(engine::SkeletonAnimation& skeleton) {
  namespace clips = engine::clips;
  skeleton.addClip(clips::rest("idle", 1.2f));
  skeleton.addClip(clips::rest("aiming", 0.8f));
  skeleton.addClip(clips::scalePulse("shooting", 0.4f, 1.08f));
  skeleton.addClip(clips::rest("lookingUp", 0.6f));
  skeleton.addClip(clips::scalePulse("goodShot", 0.9f, 1.12f));
  skeleton.addClip(clips::shake("badShot", 0.7f, 0.04f));
  skeleton.addClip(clips::shake("lose", 1.5f, 0.06f));
  skeleton.addClip(clips::scalePulse("win", 1.6f, 1.2f));
  skeleton.addClip(clips::rest("transitionIdleToAiming", 0.25f));
  skeleton.addClip(clips::rest("transitionShootingToLookinup", 0.25f));
}
