#pragma once
// The rainbow bubble: the whole same-colour group of every colour neighbour.
#include "board/model/IGBBubble.h"

class IGBRainbowBubble : public IGBBubble {
 public:
  IGBRainbowBubble() { Type = IGBBubbleType::RainbowBubble; }

  /// For each occupied neighbour of its cell in neighbour order, the whole
  /// group of a colour neighbour (any size); then itself. Repeats stay (the
  /// resolution drops them).
  std::vector<Bubble*> Resolve(Level& level, Bubble* shot, Bubble* touched) override;
  /// The same groups around (row, column), for the aiming preview.
  static std::vector<Bubble*> getAOEBubbles(const Level& level, int row, int column);
  void playExplosionSound() override;
};
