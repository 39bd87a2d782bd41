#pragma once
// Where the game's shipped assets live: $QM_ASSET_DIR if set, else the
// source tree's assets/ folder (the game runs from its build tree).
#include <cstdlib>
#include <string>

namespace engine {

inline std::string assetRoot() {
  if (const char* env = std::getenv("QM_ASSET_DIR"); env && *env) return env;
#ifdef QM_SOURCE_DIR
  return std::string(QM_SOURCE_DIR) + "/assets";
#else
  return "assets";
#endif
}

/// Full path of an asset given relative to the asset root ("config/settings.json").
inline std::string assetPath(const std::string& relative) { return assetRoot() + "/" + relative; }

}  // namespace engine
