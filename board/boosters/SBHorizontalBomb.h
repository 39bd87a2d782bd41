#pragma once
// The horizontal bomb: every bubble of its own row.
#include "board/model/SpecialBubble.h"

class SBHorizontalBomb : public SpecialBubble {
 public:
  SBHorizontalBomb() { Type = SpecialBubbleType::HorizontalBomb; }
  /// The present bubbles of its row from column 0 to the row's end, itself
  /// excepted, on screen or not; marks it resolved.
  std::vector<Bubble*> Resolve(Level& level, Bubble* shot) override;
  void playExplosionSound() override;
};
