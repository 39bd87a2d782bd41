#pragma once
// Board walks shared by the special bubbles and the in-game boosters. Walks
// go over the board's rows in order and each row's cells in order; a present
// bubble is one held by a cell, a visible one is on screen (Bubble::isVisible).
#include <vector>

#include "foundation/events/GameTypes.h"

class Bubble;
class Level;

struct BlastTargets {
  /// Every bubble held by a cell, in board order.
  static std::vector<Bubble*> present(const Level& level);
  /// The present, visible bubbles not being destroyed of the kind of `touched`:
  /// the same colour for a colour bubble (chameleons included), the same
  /// special type for a special bubble, the same blocker type for a blocker;
  /// nothing for any other kind. `except` is left out.
  static std::vector<Bubble*> sameKindAs(const Level& level, const Bubble& touched, const Bubble* except = nullptr);
  /// The present, visible colour bubbles not being destroyed of `colour`.
  static std::vector<Bubble*> ofColour(const Level& level, ColorBubbleType colour);
  /// The present colour bubbles not being destroyed, in board order.
  static std::vector<Bubble*> colourBubbles(const Level& level);
};
