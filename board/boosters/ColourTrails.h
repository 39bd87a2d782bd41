#pragma once
// The colour bombs' trails: one effect from the bomb to each of its bubbles.
#include <vector>

#include "engine/math/Vec.h"

class Bubble;
class FxPool;

struct ColourTrails {
  static constexpr float kSeconds = 0.3f;
  /// A trail from FxPool.ColorBombTrailBubblePool per bubble, from `from` to the bubble in kSeconds.
  static void fly(FxPool& fx, engine::Vec3 from, const std::vector<Bubble*>& bubbles);
};
