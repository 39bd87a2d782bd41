/*
 * Picks the asset folder: the environment is read on every call, the installed copy is looked up
 * once per process, and a build-time path or plain "assets" is the fallback.
 */
#include "engine/files/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/files/Paths.h"

namespace engine {

namespace {

std::string installedRoot() {
#ifdef QM_ASSETS_FROM_BINARY
  const files::Path exe = files::executablePath();
  if (exe.empty()) return {};
  std::error_code ec;
  const auto dir = std::filesystem::weakly_canonical(exe.parent_path() / QM_ASSETS_FROM_BINARY, ec);
  // A folder counts as installed only if it holds a config directory; otherwise the empty result
  // sends assetRoot on to the fallback.
  if (!ec && std::filesystem::is_directory(dir / "config", ec)) return dir.string();
#endif
  return {};
}

}  // namespace

std::string assetRoot() {
  if (const char* env = std::getenv("QM_ASSET_DIR"); env && *env) return env;
  static const std::string installed = installedRoot();
  if (!installed.empty()) return installed;
#ifdef QM_SOURCE_DIR
  return std::string(QM_SOURCE_DIR) + "/assets";
#else
  return "assets";
#endif
}

}  // namespace engine
