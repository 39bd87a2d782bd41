/*
 * Works out the package and cache folders first, then reads the JSON settings over them, so a
 * failed read still returns both folders with the address and key left empty.
 */
#include "meta/chapters/ContentStoreSettings.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/files/Assets.h"
#include "engine/files/BakeCache.h"
#include "engine/files/Paths.h"
#include "engine/json/Json.h"

std::filesystem::path ContentStoreSettings::shippedPackageDir() {
  // A variable that is set but empty counts as unset, and the search goes on.
  if (const char* env = std::getenv("QM_PACKAGE_DIR"); env && *env) return env;
  // The error_code overload makes a missing or unreadable folder answer false instead of throwing.
  std::error_code ec;
  const std::filesystem::path beside = engine::assetRoot();
  if (std::filesystem::is_directory(beside / "AssetBundles", ec)) return beside;
#ifdef QM_BUILT_PACKAGES
  return QM_BUILT_PACKAGES;
#else
  return beside;
#endif
}

ContentStoreSettings ContentStoreSettings::load() {
  ContentStoreSettings s;
  s.packageDir = shippedPackageDir();
  if (const auto cache = engine::BakeCache::defaultDir("quillmoor"); !cache.empty()) s.cacheDir = cache / "content";
  std::string file = engine::assetPath("config/ContentStore.json");
  if (const char* env = std::getenv("QM_CONTENT_STORE"); env && *env) file = env;
  const auto text = engine::files::readFile(file, /*logMissing=*/true);
  const auto doc = text ? engine::json::parse(*text) : std::nullopt;
  if (!doc || !doc->is_object()) {
    engine::log::warn("AWS: No content store settings in {}; chapters above 5 cannot be downloaded", file);
    return s;
  }
  // A missing value becomes an empty string. Trailing slashes are trimmed below, so an address
  // ending in "/v1//" ends in "/v1".
  s.baseUrl = engine::json::readString(*doc, "baseUrl").value_or("");
  s.publicKeyHex = engine::json::readString(*doc, "publicKey").value_or("");
  s.caFile = engine::json::readString(*doc, "caFile").value_or("");
  while (!s.baseUrl.empty() && s.baseUrl.back() == '/') s.baseUrl.pop_back();
  return s;
}
