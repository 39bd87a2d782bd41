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
