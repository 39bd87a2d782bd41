#pragma once
// The chef beside the launcher, as the turn controller uses it. Main thread only.

class ChefReactions {
 public:
  virtual ~ChefReactions() = default;
  /// The reaction pending for this turn's end becomes the good-shot one.
  virtual void setGoodShotReaction() = 0;
  /// Plays the pending reaction.
  virtual void PlayShotReactionAnimation() = 0;
};
