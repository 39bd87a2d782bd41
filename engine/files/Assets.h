#pragma once
// Where the game's shipped assets live:
//   1. $QM_ASSET_DIR when set;
//   2. the installed copy beside the program (<bin>/../share/<name>, the
//      relative path fixed by the build's install layout), when it is there;
//   3. the source tree's assets/ folder (the game runs from its build tree).
#include <string>

namespace engine {

/// The asset root (see above); the installed one is looked up once.
std::string assetRoot();

/// Full path of an asset given relative to the asset root ("config/settings.json").
inline std::string assetPath(const std::string& relative) { return assetRoot() + "/" + relative; }

}  // namespace engine
