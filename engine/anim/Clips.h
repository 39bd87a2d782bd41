#pragma once
// Ready-made clips for the stand-in animations: pulses, scale-to, shakes,
// fades and sprite-frame sequences. Each is a pure function of t.
#include <functional>

#include "engine/anim/AnimClip.h"

namespace engine::clips {

/// Smooth start and stop: 3t^2 - 2t^3.
float smooth(float t);

/// Keeps the rest pose (an idle state that undoes other clips).
AnimClip rest(std::string name, float lengthSeconds = 1.f, bool loop = true);
/// Scale goes rest -> rest * peak -> rest along half a sine.
AnimClip scalePulse(std::string name, float lengthSeconds, float peak, bool loop = false);
/// Scale goes rest * from -> rest * to, smoothly.
AnimClip scaleTo(std::string name, float lengthSeconds, float from, float to);
/// Side-to-side shake of `amplitude` local units, `cycles` times, dying out; ends at rest.
AnimClip shake(std::string name, float lengthSeconds, float amplitude, int cycles = 4);
/// Calls `setAlpha` with an alpha going from `from` to `to` linearly.
AnimClip fade(std::string name, float lengthSeconds, float from, float to,
              std::function<void(GameObject&, float alpha)> setAlpha);
/// Drop: moves down by `distance` local units with gravity-like easing while fading via `setAlpha` (may be empty).
AnimClip fall(std::string name, float lengthSeconds, float distance,
              std::function<void(GameObject&, float alpha)> setAlpha = {});
/// Pop: scale rest -> rest * peak quickly, then down to 0; with optional fade.
AnimClip pop(std::string name, float lengthSeconds, float peak = 1.3f,
             std::function<void(GameObject&, float alpha)> setAlpha = {});
/// Shows frame i of `frameCount` equal frames (0 first) through `showFrame`.
AnimClip frames(std::string name, int frameCount, float secondsPerFrame,
                std::function<void(GameObject&, int)> showFrame);

}  // namespace engine::clips
