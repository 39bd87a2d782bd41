#pragma once
// The two levels of the charge orb: the provisional one, which runs ahead as
// soon as a group is destroyed, and the shown one, which the orb displays when
// the group's particles arrive. Both stay within 0 … 1. Pure value type.
class ChargeMeter {
 public:
  /// Shown level from which the orb glows and sends out rays.
  static constexpr float kGlowLevel = 0.5f;

  float provisional() const { return provisional_; }
  float shown() const { return shown_; }

  /// Adds to the provisional level; answers whether it is now full.
  bool addProvisional(float amount) {
    provisional_ = clamp01(provisional_ + amount);
    return provisional_ >= 1;
  }

  struct ShownFill {
    bool glow = false;  ///< at or above kGlowLevel: glow, rays and particles start (again)
    bool full = false;
  };
  /// Adds to the shown level.
  ShownFill addShown(float amount) {
    shown_ = clamp01(shown_ + amount);
    return {shown_ >= kGlowLevel, shown_ >= 1};
  }

  void reset() { provisional_ = shown_ = 0; }

 private:
  static float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

  float provisional_ = 0;
  float shown_ = 0;
};
