/*
 * Prices popped and dropped bubbles and keeps the combo multiplier. Two flags link the calls:
 * startnewTurn raises isNewTurnStarted, a scoring call lowers it, and the next startnewTurn reads
 * it to tell a scoring shot from a miss. It must therefore run once per shot, before that shot's
 * scores.
 */
#include "board/logic/ScoreManager.h"

#include "board/model/ChargedShot.h"
#include "board/model/ColorBubble.h"
#include "board/model/IGBBubble.h"
#include "board/model/SpecialBubble.h"

ScoreManager::Exploder ScoreManager::exploderOf(const Bubble* exploder) {
  if (dynamic_cast<const IGBBubble*>(exploder)) return Exploder::InGameBooster;
  if (dynamic_cast<const ChargedShot*>(exploder)) return Exploder::ChargedShot;
  if (dynamic_cast<const SpecialBubble*>(exploder)) return Exploder::Special;
  return Exploder::Match;
}

int ScoreManager::burstScore(Exploder exploder) const {
  switch (exploder) {
    case Exploder::InGameBooster: return gameConfig.ScoreIGBBubble;
    case Exploder::ChargedShot: return gameConfig.ScoreChargedShotBubble;
    case Exploder::Special:
    case Exploder::Match: break;
  }
  return gameConfig.DefaultBubbleScore * currentMultiplier;
}

void ScoreManager::setBubblesBurstScore(const std::vector<Bubble*>& bubbles, Exploder exploder) {
  isNewTurnStarted = false;
  const int points = burstScore(exploder);
  const bool quiet = exploder != Exploder::Match;
  for (Bubble* b : bubbles) {
    if (!b) continue;
    b->score = points;
    if (quiet && dynamic_cast<ColorBubble*>(b)) b->playColorBubbleSFX = false;
  }
  // Just noted here and applied by startnewTurn, so later bursts of the same shot keep their
  // multiplier.
  if (exploder == Exploder::Special || exploder == Exploder::Match) increaseMultiplierNextTurn = true;
}

void ScoreManager::setBubbleDroppedScore(Bubble& bubble) {
  isNewTurnStarted = false;
  bubble.score =
      dynamic_cast<ColorBubble*>(&bubble) ? gameConfig.ScoreDroppedBubble : gameConfig.ScoreDroppedSpecialBubble;
}

// Matches on shots 1 and 2 score at multipliers 1 and 2; if shot 3, at 3, scores nothing, shot 4
// is back at 1.
void ScoreManager::startnewTurn() {
  if (isNewTurnStarted) {
    // The previous shot scored nothing.
    isNewTurnStarted = false;
    currentMultiplier = 1;
    increaseMultiplierNextTurn = false;
    return;
  }
  isNewTurnStarted = true;
  if (increaseMultiplierNextTurn) {
    ++currentMultiplier;
    increaseMultiplierNextTurn = false;
  }
}
