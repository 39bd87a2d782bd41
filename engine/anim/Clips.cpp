/*
 * Builds clips whose lambdas turn a time t from 0 to 1 into a pose or a callback call. Each pose
 * is computed from the rest pose and t, not from the transform's present value, so skipped or
 * repeated frames cause no drift. Scale clips write only the scale and movement clips only the
 * position, leaving the rest of the transform as it was.
 */
#include "engine/anim/Clips.h"

#include <cmath>

namespace engine::clips {

float smooth(float t) {
  t = math::clamp01(t);
  return t * t * (3 - 2 * t);
}

AnimClip rest(std::string name, float length, bool loop) {
  return {std::move(name), length, loop, [](GameObject& g, const Pose& r, float) { r.applyTo(g.transform()); }, true};
}

AnimClip scalePulse(std::string name, float length, float peak, bool loop) {
  return {std::move(name), length, loop, [peak](GameObject& g, const Pose& r, float t) {
            // Half a sine: with peak 1.2, k is 1 at t = 0, 1.2 at t = 0.5 and back to 1 at t = 1.
            // A peak below 1 shrinks instead.
            float k = 1 + (peak - 1) * std::sin(math::kPi * math::clamp01(t));
            g.transform().localScale = r.scale * k;
          }};
}

AnimClip scaleTo(std::string name, float length, float from, float to) {
  return {std::move(name), length, false, [from, to](GameObject& g, const Pose& r, float t) {
            g.transform().localScale = r.scale * math::lerp(from, to, smooth(t));
          }};
}

AnimClip shake(std::string name, float length, float amplitude, int cycles) {
  return {std::move(name), length, false, [amplitude, cycles](GameObject& g, const Pose& r, float t) {
            t = math::clamp01(t);
            // The factor (1 - t) fades the swing to nothing, so the object ends at rest.
            float dx = amplitude * (1 - t) * std::sin(2 * math::kPi * static_cast<float>(cycles) * t);
            g.transform().localPosition = r.position + Vec3{dx, 0, 0};
          }};
}

AnimClip fade(std::string name, float length, float from, float to, std::function<void(GameObject&, float)> setAlpha) {
  return {std::move(name), length, false,
          [from, to, setAlpha = std::move(setAlpha)](GameObject& g, const Pose&, float t) {
            if (setAlpha) setAlpha(g, math::lerp(from, to, math::clamp01(t)));
          }};
}

AnimClip fall(std::string name, float length, float distance, std::function<void(GameObject&, float)> setAlpha) {
  return {std::move(name), length, false,
          [distance, setAlpha = std::move(setAlpha)](GameObject& g, const Pose& r, float t) {
            t = math::clamp01(t);
            // Squaring t gives the acceleration: half the time covers a quarter of the distance.
            g.transform().localPosition = r.position - Vec3{0, distance * t * t, 0};
            if (setAlpha) setAlpha(g, 1 - t);
          }};
}

AnimClip pop(std::string name, float length, float peak, std::function<void(GameObject&, float)> setAlpha) {
  return {std::move(name), length, false,
          [peak, setAlpha = std::move(setAlpha)](GameObject& g, const Pose& r, float t) {
            t = math::clamp01(t);
            constexpr float kSwell = 0.3f;  // share of the clip spent growing
            // Both branches give exactly peak at t = 0.3, so the scale never jumps. With peak 1.3,
            // t = 0.15 gives 1.15 and t = 0.65 gives 0.65.
            float k = t < kSwell ? math::lerp(1.f, peak, smooth(t / kSwell))
                                 : math::lerp(peak, 0.f, smooth((t - kSwell) / (1 - kSwell)));
            g.transform().localScale = r.scale * k;
            if (setAlpha) setAlpha(g, t < kSwell ? 1.f : 1 - (t - kSwell) / (1 - kSwell));
          }};
}

AnimClip frames(std::string name, int frameCount, float secondsPerFrame,
                std::function<void(GameObject&, int)> showFrame) {
  if (frameCount < 1) frameCount = 1;
  return {std::move(name), secondsPerFrame * static_cast<float>(frameCount), false,
          [frameCount, showFrame = std::move(showFrame)](GameObject& g, const Pose&, float t) {
            int i = static_cast<int>(math::clamp01(t) * static_cast<float>(frameCount));
            // At t = 1 the index equals frameCount, so it is held to the last frame: with 4
            // frames, t = 0.5 shows 2 and t = 1 shows 3.
            if (showFrame) showFrame(g, std::min(i, frameCount - 1));
          }};
}

}  // namespace engine::clips
