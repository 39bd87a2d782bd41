#pragma once
// The chef beside the launcher: its animations follow aiming, shooting and the
// turn's result. Every animation plays on track 0 of `animator`.
//
//   first frame       the pending reaction is badShot; idle
//   idle, aiming      nothing while `shooting` plays; aiming plays the
//                     transition once, then aiming looped when it ends
//   shooting          shooting once, then lookingUp once when it ends
//   shot reaction     (each turn's end) unless win or lose plays: the pending
//                     reaction once, then idle looped; the pending reaction
//                     is badShot again in every case
//   game over         win once, or lose looped
#include <string>

#include "board/logic/ChefReactions.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"

class Chef : public engine::Component, public ChefReactions {
 public:
  engine::Ref<engine::SkeletonAnimation> animator;
  // Clip names of the eleven animations.
  std::string idle = "idle";
  std::string aiming = "aiming";
  std::string shooting = "shooting";
  std::string lookingUp = "lookingUp";
  std::string goodShot = "goodShot";
  std::string badShot = "badShot";
  std::string lose = "lose";
  std::string win = "win";
  std::string transitionIdleToAiming = "transitionIdleToAiming";
  std::string transitionShootingToLookinup = "transitionShootingToLookinup";  ///< not played
  /// The reaction pending for the end of the current turn.
  std::string reactionAnimation = "badShot";

  void PlayIdleAnimation();
  void PlayAimingAnimation();
  /// Called by the queue when a shot is fired.
  void PlayShootingAnimation();
  void PlayShotReactionAnimation() override;
  void PlayGameOverReactionAnimation(bool isWin);
  void setGoodShotReaction() override { reactionAnimation = goodShot; }
  /// The queue fed a bubble to the charge orb: the turn ends without a reaction.
  void setIdleReaction() { reactionAnimation = idle; }

  /// A skeleton with the chef's clips and their lengths in seconds, for scenes and tests.
  static void addClips(engine::SkeletonAnimation& skeleton);

 protected:
  void awake() override;
  void start() override;

 private:
  bool playing(const std::string& clip) const;
};
