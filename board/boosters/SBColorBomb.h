#pragma once
// The colour bomb: every bubble on screen of the kind that set it off.
#include <vector>

#include "board/model/SpecialBubble.h"

class SBColorBomb : public SpecialBubble {
 public:
  /// The list of its last Resolve.
  std::vector<Bubble*> bubbles;

  SBColorBomb() { Type = SpecialBubbleType::ColorBomb; }

  /// By what set it off: nothing (a chain) — a random colour of the board;
  /// a colour bubble — its colour; a special bubble — its type, the setter
  /// excepted; a blocker — its type; anything else — nothing. Only present,
  /// visible bubbles not being destroyed; then itself. Marks it resolved.
  std::vector<Bubble*> Resolve(Level& level, Bubble* shot) override;
  /// What a colour bomb on the launcher would clear if it struck `touched`.
  std::vector<Bubble*> ResolveAOE(Level& level, Bubble* touched) const;
  /// Colour trails from the bomb to each bubble of its list (0.3 s).
  void ShowExplosionFx(FxPool& fx) override;
  void playExplosionSound() override;
};
