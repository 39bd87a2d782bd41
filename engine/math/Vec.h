/*
 * Plain float value types with component-wise arithmetic, plus scalar helpers for clamping,
 * blending, rounding and turning. The operators return new values, except += and -=, which change
 * the left operand and return it. Divisors are not checked, so dividing by zero gives infinity or
 * NaN by the usual float rules.
 */
#pragma once
// Small value types for 2D game math: Vec2, Vec3, Color and helpers.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares floats exactly, so values that differ by a rounding step are unequal.
  // Input::pointerMove relies on this to tell a real move from a repeated position.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  /// Unit vector in the same direction; the zero vector stays zero.
  Vec2 normalized() const {
    float l = length();
    // The cutoff keeps the division from blowing up, so vectors shorter than 1e-12 also become
    // zero. (3, 4) has length 5 and gives (0.6, 0.8).
    return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
  }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 passed where a Vec3 is expected converts silently with z = 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 normalized() const {
    float l = length();
    return l > 1e-12f ? *this / l : Vec3{};
  }
  static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
  static constexpr Vec3 one() { return {1, 1, 1}; }
};

/// Linear RGBA colour, components in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  /// From 0xRRGGBB.
  static constexpr Color hex(unsigned rgb, float a = 1) { return {byteAt(rgb, 16), byteAt(rgb, 8), byteAt(rgb, 0), a}; }
  /// The 8-bit channel of `packed` at bit `shift`, in [0, 1].
  static constexpr float byteAt(unsigned packed, int shift) {
    // For hex(0xFF8000) the shifts 16, 8 and 0 pick 255, 128 and 0, giving 1, about 0.502 and 0.
    return static_cast<float>((packed >> shift) & 0xffu) / 255.f;
  }
};

namespace math {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.f;
constexpr float kRadToDeg = 180.f / kPi;

template <class T>
constexpr T clamp(T v, T lo, T hi) {
  // Needs lo <= hi. NaN fails both comparisons and comes back unchanged.
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float clamp01(float v) { return clamp(v, 0.f, 1.f); }
// t is not clamped, so values outside [0, 1] extrapolate: lerp(10, 20, 1.5) is 25.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
/// Nearest integer, halves to the even neighbour (banker's rounding).
inline int roundHalfEven(double v) {
  // Flooring keeps diff in [0, 1) for negative input too: -2.5 gives f = -3 and diff = 0.5. The
  // result must fit an int, as the casts do not check.
  double f = std::floor(v);
  double diff = v - f;
  if (diff > 0.5) return static_cast<int>(f + 1);
  if (diff < 0.5) return static_cast<int>(f);
  // A tie goes to f when f is even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. The test is against 0
  // because an odd negative f leaves -1, not 1.
  return (static_cast<long long>(f) % 2 == 0) ? static_cast<int>(f) : static_cast<int>(f + 1);
}
/// Rotates v by `degrees` counter-clockwise.
inline Vec2 rotate(Vec2 v, float degrees) {
  // (1, 0) turned by 90 degrees gives about (0, 1), which looks clockwise where y points down.
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace math
}  // namespace engine
