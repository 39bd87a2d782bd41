#pragma once
// Scores of one attempt: the burst score of popped bubbles with the combo
// multiplier, the dropped score of falling bubbles, and the turn rule that
// raises or resets the multiplier. Plain rules over the bubbles' kinds; each
// bubble's `score` is set here and added to the attempt when it leaves the board.
//
// A shot whose match or special bubble scored raises the multiplier of the
// next shot by 1; a shot in which nothing scored (no burst, no drop) puts it
// back to 1 at the start of the shot after it; booster and charged-shot
// bursts and drops leave it as it is.
#include <vector>

#include "foundation/events/GameConfiguration.h"

class Bubble;

class ScoreManager {
 public:
  /// What set a burst off.
  enum class Exploder { Match, Special, InGameBooster, ChargedShot };

  explicit ScoreManager(const GameConfiguration& config) : gameConfig(config) {}

  GameConfiguration gameConfig;
  int currentMultiplier = 1;
  /// Set when a shot starts; cleared by any score of that shot.
  bool isNewTurnStarted = false;
  bool increaseMultiplierNextTurn = false;

  /// The kind of exploder a bubble is (null or a colour bubble: a match).
  static Exploder exploderOf(const Bubble* exploder);
  /// Sets every bubble's `score`; booster, charged-shot and special bursts
  /// also switch off the colour bubbles' pop sound.
  void setBubblesBurstScore(const std::vector<Bubble*>& bubbles, Exploder exploder);
  void setBubblesBurstScore(const std::vector<Bubble*>& bubbles, const Bubble* exploder) {
    setBubblesBurstScore(bubbles, exploderOf(exploder));
  }
  /// A colour bubble (chameleons too) scores ScoreDroppedBubble, any other kind ScoreDroppedSpecialBubble.
  void setBubbleDroppedScore(Bubble& bubble);
  /// A bubble is shot (called by the queue).
  void startnewTurn();

  /// Points of one burst bubble for `exploder` at the current multiplier.
  int burstScore(Exploder exploder) const;
};
