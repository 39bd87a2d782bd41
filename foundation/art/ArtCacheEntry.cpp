/*
 * Turns a painted sprite into cache bytes and back. Decoding trusts nothing it reads: a short,
 * overlong or out-of-range entry gives nullopt, never a partly filled sprite.
 */
#include "foundation/art/ArtCacheEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/files/BakeCache.h"
#include "engine/render/ImageBytes.h"

namespace art_cache_entry {

using art_catalogue::Made;
namespace bake = engine::bake;

// The field order is the format: decode reads the same sequence, so both must change together.
std::string encode(const Made& m) {
  std::string out;
  bake::putFloat(out, m.ppu);
  bake::putFloat(out, m.pivot.x);
  bake::putFloat(out, m.pivot.y);
  bake::putFloat(out, m.border);
  engine::appendImageBytes(out, m.image);
  return out;
}

namespace {
// The range of every painter's placement: 100 and 200 pixels per unit and the
// bubble scale, pivots inside the picture.
constexpr float kMinPixelsPerUnit = 10, kMaxPixelsPerUnit = 1000;

bool within(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }
}  // namespace

std::optional<Made> decode(std::string_view in, const art_catalogue::Entry& entry) {
  std::size_t pos = 0;
  // Separate declarators run left to right, each read advancing pos; as arguments of one call
  // their order would be unspecified.
  auto ppu = bake::getFloat(in, pos), px = bake::getFloat(in, pos), py = bake::getFloat(in, pos),
       border = bake::getFloat(in, pos);
  if (!ppu || !px || !py || !border) return std::nullopt;
  auto img = engine::readImageBytes(in, pos);
  // Leftover bytes also reject the entry.
  if (!img || pos != in.size()) return std::nullopt;
  const int w = entry.canvas.width, h = entry.canvas.height;
  if (img->width != w || img->height != h) return std::nullopt;
  // The border may reach half the shorter side, so a 64 by 40 canvas allows 20 and opposite
  // borders never overlap.
  if (!within(*ppu, kMinPixelsPerUnit, kMaxPixelsPerUnit) || !within(*px, 0, 1) || !within(*py, 0, 1) ||
      !within(*border, 0, static_cast<float>(std::min(w, h)) / 2))
    return std::nullopt;
  return Made{std::move(*img), *ppu, {*px, *py}, *border};
}

}  // namespace art_cache_entry
