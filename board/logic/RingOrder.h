#pragma once
// The order in which a wave pops: by rings of growing hex distance around a
// centre (ring 0 is the centre itself), each ring in LevelUtils::GetRing
// order. Reads only the board and the bubbles' cells.
#include <vector>

class Bubble;
class Level;

struct RingOrder {
  /// The list's bubbles in ring order up to `maxRings` rings (radius 0 … maxRings − 1).
  std::vector<Bubble*> ordered;
  /// The list's bubbles that no ring reached, in list order (not on the board,
  /// or farther than the last ring).
  std::vector<Bubble*> leftOver;

  static RingOrder around(const Level& level, const Bubble& centre, const std::vector<Bubble*>& bubbles,
                          int maxRings = 20);
};
