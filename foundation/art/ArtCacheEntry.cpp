#include "foundation/art/ArtCacheEntry.h"

#include "engine/files/BakeCache.h"
#include "engine/render/ImageBytes.h"

namespace art_cache_entry {

using art_catalogue::Made;
namespace bake = engine::bake;

std::string encode(const Made& m) {
  std::string out;
  bake::putFloat(out, m.ppu);
  bake::putFloat(out, m.pivot.x);
  bake::putFloat(out, m.pivot.y);
  bake::putFloat(out, m.border);
  engine::appendImageBytes(out, m.image);
  return out;
}

std::optional<Made> decode(std::string_view in) {
  std::size_t pos = 0;
  auto ppu = bake::getFloat(in, pos), px = bake::getFloat(in, pos), py = bake::getFloat(in, pos),
       border = bake::getFloat(in, pos);
  if (!ppu || !px || !py || !border || !(*ppu > 0)) return std::nullopt;
  auto img = engine::readImageBytes(in, pos);
  if (!img || pos != in.size()) return std::nullopt;
  return Made{std::move(*img), *ppu, {*px, *py}, *border};
}

}  // namespace art_cache_entry
