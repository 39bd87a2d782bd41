/*
 * Puts a frame's draw items in drawing order and reduces them to hashes that show whether they
 * changed. sort() arranges the items and seal() stores a hash and clipped bounds in each, while
 * fingerprint() folds the whole list into one number without reading those hashes. The layer
 * numbers that sort() compares come from a name table shared by the SortingLayers functions for
 * the life of the process.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

// push() numbers items from 0 after each clear(), so seq settles ties in layer and order.
void DrawList::sort() {
  std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    if (a.key.order != b.key.order) return a.key.order < b.key.order;
    return a.seq < b.seq;
  });
}

namespace {

// Word-wise mixing (splitmix64 finaliser per 64 bits): a few cycles per vertex.
struct Hasher {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  void word(std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
  }
  /// A vertex is four words: four independent lanes, one a word, so the
  /// multiplications overlap; the lanes are mixed in at the end.
  void vertices(const std::vector<Vertex>& vs) {
    std::uint64_t lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                              0x082EFA98EC4E6C89ull};
    const auto* b = reinterpret_cast<const unsigned char*>(vs.data());
    for (std::size_t i = 0; i < vs.size(); ++i)
      for (std::size_t k = 0; k < 4; ++k) {
        std::uint64_t v;
        std::memcpy(&v, b + i * sizeof(Vertex) + k * 8, 8);
        std::uint64_t& lane = lanes[k];
        lane ^= v + 0x9E3779B97F4A7C15ull + (lane << 6) + (lane >> 2);
        lane ^= lane >> 31;
        lane *= 0xBF58476D1CE4E5B9ull;
      }
    word(vs.size());
    for (std::uint64_t lane : lanes) word(lane);
  }
  void bytes(const void* p, std::size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t v;
      std::memcpy(&v, b + i, 8);
      word(v);
    }
    std::uint64_t rest = 0;
    if (i < n) {
      std::memcpy(&rest, b + i, n - i);
      // For n = 12 one full word is mixed and 4 bytes remain. At most 7 can remain, so on a
      // little-endian machine the count goes into a top byte that is still zero, telling a short
      // tail from a zero-padded one.
      word(rest ^ (static_cast<std::uint64_t>(n - i) << 56));
    }
  }
};

}  // namespace

void DrawList::seal() {
  for (auto& it : items_) {
    Hasher hs;
    hs.word(it.texture ? it.texture->id() : 0);
    // The 32-bit casts keep a negative order from sign-extending over the layer: layer 1000, order
    // -1 packs as 0x000003E8FFFFFFFF.
    hs.word(static_cast<std::uint64_t>(static_cast<std::uint32_t>(it.key.layer)) << 32 |
            static_cast<std::uint32_t>(it.key.order));
    static_assert(sizeof(Vertex) == 32, "Vertex is hashed as raw bytes");
    hs.vertices(it.vertices);
    if (it.clip) hs.bytes(&*it.clip, sizeof *it.clip);
    it.hash = hs.h;

    // The bounds loop starts from vertices[0], so an item without vertices leaves here, hash
    // already set.
    if (it.vertices.empty()) {
      it.bounds = {};
      continue;
    }
    float x0 = it.vertices[0].pos.x, y0 = it.vertices[0].pos.y, x1 = x0, y1 = y0;
    for (const Vertex& v : it.vertices) {
      x0 = std::min(x0, v.pos.x);
      y0 = std::min(y0, v.pos.y);
      x1 = std::max(x1, v.pos.x);
      y1 = std::max(y1, v.pos.y);
    }
    // Vertices spanning x 10 to 110 under a clip at x 50, width 40, are cut to 50 to 90.
    if (it.clip) {
      x0 = std::max(x0, static_cast<float>(it.clip->x));
      y0 = std::max(y0, static_cast<float>(it.clip->y));
      x1 = std::min(x1, static_cast<float>(it.clip->x + it.clip->w));
      y1 = std::min(y1, static_cast<float>(it.clip->y + it.clip->h));
    }
    it.bounds = x1 > x0 && y1 > y0 ? RectF{x0, y0, x1 - x0, y1 - y0} : RectF{};
  }
}

// Bytes are mixed in list order, so compare only lists that were both sorted; seq, source and part
// stay out.
std::uint64_t DrawList::fingerprint() const {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](const void* p, std::size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  };
  for (auto& it : items_) {
    std::uint64_t tid = it.texture ? it.texture->id() : 0;
    mix(&tid, sizeof tid);
    mix(&it.key, sizeof it.key);
    for (auto& v : it.vertices) mix(&v, sizeof v);
    if (it.clip) mix(&*it.clip, sizeof *it.clip);
  }
  return h;
}

namespace {

std::map<std::string, int, std::less<>>& sortingLayers() {
  // Canvases draw above the world, the overlay above every canvas.
  static std::map<std::string, int, std::less<>> layers = {{"Default", 0}, {"UI", 1000}, {"Overlay", 2000}};
  return layers;
}

}  // namespace

int SortingLayers::value(std::string_view name) {
  const auto& layers = sortingLayers();
  auto it = layers.find(name);
  return it == layers.end() ? 0 : it->second;
}

int SortingLayers::resolve(std::string_view name) {
  static std::set<std::string, std::less<>> reported;
  // Known names never enter the set, and emplace() reports an insertion only the first time.
  if (!defined(name) && reported.emplace(name).second)
    log::warn("Render: unknown sorting layer \"{}\"; it sorts as \"Default\"", name);
  return value(name);
}

void SortingLayers::define(std::string_view name, int value) {
  auto& layers = sortingLayers();
  if (auto it = layers.find(name); it != layers.end())
    it->second = value;
  else
    layers.emplace(std::string(name), value);
}

bool SortingLayers::defined(std::string_view name) { return sortingLayers().count(name) > 0; }

}  // namespace engine
