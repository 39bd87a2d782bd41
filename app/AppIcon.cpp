#include "app/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/art/Painter.h"
#include "foundation/art/GameArt.h"

namespace app_icon {

namespace {

using engine::Color;
using engine::Image;
using engine::Vec2;

// The bubbles are drawn at their own pixel size on a canvas this wide, then
// the whole picture is scaled to the asked size.
constexpr int kCanvas = 292;

// The sprite's pixel under `p`, with the sprite's top-left corner at `origin`.
engine::art::Paint spritePaint(const Image& img, Vec2 origin) {
  return [&img, origin](Vec2 p) {
    const int x = static_cast<int>(std::floor(p.x - origin.x)), y = static_cast<int>(std::floor(p.y - origin.y));
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return Color::clear();
    return Image::unpack(img.at(x, y));
  };
}

// Area-weighted resampling of premultiplied colour, one axis at a time.
std::vector<Color> resampleAxis(const std::vector<Color>& src, int w, int h, int outLen, bool horizontal) {
  const int inLen = horizontal ? w : h;
  const int lines = horizontal ? h : w;
  const double step = static_cast<double>(inLen) / outLen;
  std::vector<Color> out(static_cast<std::size_t>(outLen) * static_cast<std::size_t>(lines), Color::clear());
  for (int line = 0; line < lines; ++line)
    for (int o = 0; o < outLen; ++o) {
      const double from = o * step, to = from + step;
      Color sum = Color::clear();
      for (int i = static_cast<int>(from); i < inLen && i < to; ++i) {
        const auto weight = static_cast<float>((std::min(to, i + 1.0) - std::max(from, static_cast<double>(i))) / step);
        const Color& c =
            horizontal ? src[static_cast<std::size_t>(line * w + i)] : src[static_cast<std::size_t>(i * w + line)];
        sum = {sum.r + c.r * weight, sum.g + c.g * weight, sum.b + c.b * weight, sum.a + c.a * weight};
      }
      const std::size_t at =
          horizontal ? static_cast<std::size_t>(line * outLen + o) : static_cast<std::size_t>(o * w + line);
      out[at] = sum;
    }
  return out;
}

Image scaled(const Image& src, int size) {
  if (src.width == size && src.height == size) return src;
  std::vector<Color> pm(src.pixels.size());
  for (std::size_t i = 0; i < pm.size(); ++i) {
    const Color c = Image::unpack(src.pixels[i]);
    pm[i] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
  }
  auto across = resampleAxis(pm, src.width, src.height, size, true);
  auto down = resampleAxis(across, size, src.height, size, false);
  Image out(size, size);
  for (std::size_t i = 0; i < down.size(); ++i) {
    const Color c = down[i];
    out.pixels[i] = c.a > 0 ? Image::pack({c.r / c.a, c.g / c.a, c.b / c.a, c.a}) : 0;
  }
  return out;
}

}  // namespace

Image paintAppIcon(GameArt& art, int size) {
  using namespace engine::art;
  size = std::clamp(size, 16, 1024);
  Painter p(kCanvas, kCanvas);
  const float k = static_cast<float>(kCanvas);
  // The tile: the board's evening blue, lighter at the top.
  const auto tile = shape::roundRect({k * 0.04f, k * 0.04f, k * 0.92f, k * 0.92f}, k * 0.2f);
  p.shadow(tile, {0, k * 0.012f}, k * 0.02f, 0.35f);
  p.fill(tile, paint::linear({0, 0}, Color::hex(0x6FA8F2), {0, k}, Color::hex(0x2B3F73)));

  // Three bubbles packed as on the board: two above, one below between them.
  const float d = static_cast<float>(GameArt::kBubblePixels) * 57.f / 64.f;  // bubble diameter in its sprite
  const float top = (k - d - d * 0.866f) / 2 + d / 2;
  const struct {
    const char* sprite;
    Vec2 centre;
  } bubbles[] = {
      {"bubble_red", {k / 2 - d / 2, top}},
      {"bubble_yellow", {k / 2 + d / 2, top}},
      {"bubble_green", {k / 2, top + d * 0.866f}},
  };
  for (const auto& b : bubbles) {
    const Image& img = art.sprite(b.sprite)->texture->image();
    const float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    const Vec2 origin{std::round(b.centre.x - w / 2), std::round(b.centre.y - h / 2)};
    p.fill(shape::roundRect({origin.x, origin.y, w, h}, 0), spritePaint(img, origin), 0.5f);
  }
  return scaled(p.toImage(), size);
}

}  // namespace app_icon
