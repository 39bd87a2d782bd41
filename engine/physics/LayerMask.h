#pragma once
// Collider layers by name and masks of layers. The names are process-wide:
// the engine's "Default" (0), "Ignore Raycast" (2) and "UI" (5) exist from the
// start; a game defines its own at start-up with defineLayer().
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

constexpr int kLayerCount = 32;

/// Index of a layer name, or -1 for a name never defined.
int layerFromName(std::string_view name);
/// Name of a layer index, empty when unnamed.
std::string layerName(int layer);
/// Gives `name` the lowest free index (or its existing one); -1 when all 32 are named.
int defineLayer(std::string_view name);
/// Gives `name` the index `layer`; false (logged) when the index is out of range
/// or carries another name. Defining the same pair again is harmless.
bool defineLayer(std::string_view name, int layer);

struct LayerMask {
  std::uint32_t bits = 0;

  static constexpr LayerMask everything() { return {0xffffffffu}; }
  static constexpr LayerMask none() { return {0}; }
  static constexpr LayerMask layer(int index) { return {index >= 0 && index < kLayerCount ? (1u << index) : 0u}; }
  /// Mask of named layers; unknown names add nothing (and log a line once).
  static LayerMask of(std::initializer_list<std::string_view> names);
  /// Every layer except "Ignore Raycast": what a query uses when not told.
  static LayerMask defaultRaycast();

  constexpr bool contains(int index) const { return index >= 0 && index < kLayerCount && (bits >> index) & 1u; }
  constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
  constexpr LayerMask operator~() const { return {~bits}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
