#pragma once
// Easing curves: maps normalised time t in [0, 1] to eased progress.
//
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1; Back and
// Elastic overshoot in between. The default ease of value tweens (moves,
// rotations, scales, fades, paths) is OutQuad: decelerating to the end.
// Sequences are linear unless an ease is set on them.
namespace engine::tween {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Ease used by a tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress at normalised time `t`; t is clamped to [0, 1] first.
float evaluate(Ease ease, float t);

/// Readable name ("OutBack"), for logs and test names.
const char* name(Ease ease);

}  // namespace engine::tween
