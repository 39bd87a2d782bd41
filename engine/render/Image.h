#pragma once
// CPU-side RGBA8 pixels: what the art generator paints and textures upload.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

/// Float rectangle (x, y = min corner).
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const RectF&) const = default;
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

/// Integer rectangle in pixels, origin top-left.
struct RectI {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const RectI&) const = default;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  /// The same rectangle in float pixels.
  constexpr RectF toFloat() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
  }
};

/// Straight (non-premultiplied) RGBA, 8 bits per channel, row-major.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  ///< 0xAABBGGRR (bytes R,G,B,A in memory order)

  Image() = default;
  Image(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  std::uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool empty() const { return width <= 0 || height <= 0; }

  static std::uint32_t pack(Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(math::clamp01(v) * 255.f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
  }
  static Color unpack(std::uint32_t p) {
    return {Color::byteAt(p, 0), Color::byteAt(p, 8), Color::byteAt(p, 16), Color::byteAt(p, 24)};
  }
};

}  // namespace engine
