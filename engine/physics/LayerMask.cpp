/*
 * Holds one process-wide table from layer index to name, where an empty string marks a free index.
 * Both defineLayer() forms keep names unique and never rename an index, so masks built earlier
 * keep their meaning. LayerMask::of() resolves names when called; a layer defined later is not
 * added to an existing mask.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, kLayerCount>& names() {
  static std::array<std::string, kLayerCount> n = [] {
    std::array<std::string, kLayerCount> a{};
    a[0] = "Default";
    a[2] = "Ignore Raycast";
    a[5] = "UI";
    return a;
  }();
  return n;
}

}  // namespace

int layerFromName(std::string_view name) {
  // An empty name would otherwise match the first free index.
  if (name.empty()) return -1;
  auto& n = names();
  for (int i = 0; i < kLayerCount; ++i)
    if (n[i] == name) return i;
  return -1;
}

std::string layerName(int layer) { return layer >= 0 && layer < kLayerCount ? names()[layer] : std::string(); }

int defineLayer(std::string_view name) {
  if (name.empty()) return -1;
  if (int existing = layerFromName(name); existing >= 0) return existing;
  auto& n = names();
  // With only the built-in names present, new names take 1, 3, 4 and then 6.
  for (int i = 0; i < kLayerCount; ++i)
    if (n[i].empty()) {
      n[i] = std::string(name);
      return i;
    }
  log::error("Physics: no free layer for \"{}\"", name);
  return -1;
}

bool defineLayer(std::string_view name, int layer) {
  if (name.empty() || layer < 0 || layer >= kLayerCount) {
    log::error("Physics: cannot name layer {} \"{}\"", layer, name);
    return false;
  }
  auto& n = names();
  if (n[layer] == name) return true;
  if (!n[layer].empty()) {
    log::error("Physics: layer {} is already \"{}\"; \"{}\" is not defined", layer, n[layer], name);
    return false;
  }
  // The wanted index is free here, but giving it a name used elsewhere would make lookups return
  // only the lower index.
  if (int existing = layerFromName(name); existing >= 0) {
    log::error("Physics: \"{}\" is already layer {}, not {}", name, existing, layer);
    return false;
  }
  n[layer] = std::string(name);
  return true;
}

LayerMask LayerMask::of(std::initializer_list<std::string_view> list) {
  static std::set<std::string, std::less<>> reported;
  LayerMask m;
  for (auto name : list) {
    int i = layerFromName(name);
    if (i < 0) {
      // emplace() reports whether the name is new, which limits the warning to once per name.
      if (reported.emplace(name).second) log::warn("Physics: unknown layer \"{}\" in a mask", name);
      continue;
    }
    m.bits |= 1u << i;
  }
  return m;
}

LayerMask LayerMask::defaultRaycast() { return ~layer(2); }

}  // namespace engine
