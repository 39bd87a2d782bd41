#pragma once
// Size of the bubble art on the board: the game art's bubble size. Bubbles are
// square, so the vertical neighbour offset (0.85 × width) equals the row
// spacing (0.85 × height). The top line sits 0.6 × H above the centre of row 0
// and the cell formula puts that centre 0.11 + 0.425 × H below it; the two
// agree because H = 0.11 / 0.175.
#include "foundation/art/GameArt.h"

struct BubbleArt {
  static constexpr int kPixels = GameArt::kBubblePixels;
  /// World size of one bubble (≈ 0.6286).
  static constexpr float kWorldSize = GameArt::kBubbleWorldSize;
  static constexpr float kPixelsPerUnit = GameArt::kBubblePixelsPerUnit;
  /// Distance from the top line down to the centre of row 0.
  static constexpr float kTopLineToRow0 = 0.6f * kWorldSize;
};
