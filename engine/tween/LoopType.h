#pragma once
// How a tween or sequence repeats.
namespace engine::tween {

enum class LoopType {
  /// Each loop starts again from the values captured at the first start.
  Restart,
  /// Every second loop plays backwards (back and forth).
  Yoyo,
  /// Each loop continues from where the last one ended (an endless spin).
  Incremental,
};

/// Loop count meaning "forever".
inline constexpr int kInfiniteLoops = -1;

}  // namespace engine::tween
