#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

void DrawList::sort() {
  std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    if (a.key.order != b.key.order) return a.key.order < b.key.order;
    return a.seq < b.seq;
  });
}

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

int SortingLayers::value(std::string_view name) {
  // Board art below effects, UI canvases on top of the world.
  if (name == "Background") return -100;
  if (name == "Default") return 0;
  if (name == "Bubbles") return 10;
  if (name == "Effects") return 20;
  if (name == "UI") return 1000;
  if (name == "Overlay") return 2000;
  return 0;
}

}  // namespace engine
