/*
 * Maps an address and version to a directory and reads, writes or removes the two files in it.
 * Nothing here judges the content, so whoever calls read has to check the entry. With an empty
 * root dirOf returns an empty path, which the other methods take as the sign to do nothing.
 */
#include "meta/chapters/ContentCache.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/core/Log.h"
#include "engine/files/BakeCache.h"
#include "engine/files/Paths.h"
#include "engine/json/Json.h"

namespace {
constexpr const char* kPackageFile = "package.zip";
constexpr const char* kManifestFile = "manifest.json";
}  // namespace

ContentCache::ContentCache(std::filesystem::path root, Writer writer)
    : root_(std::move(root)), writer_(std::move(writer)) {
  if (!writer_)
    writer_ = [](const std::filesystem::path& file, std::string_view bytes) {
      return engine::files::writeFileAtomic(file, bytes);
    };
}

std::filesystem::path ContentCache::dirOf(std::string_view url, int version) const {
  if (root_.empty()) return {};
  return root_ / fmt::format("{:016x}", engine::cacheKey({url})) / ("v" + std::to_string(version));
}

std::optional<ContentCache::Entry> ContentCache::read(std::string_view url, int version) const {
  const auto dir = dirOf(url, version);
  if (dir.empty()) return std::nullopt;
  auto package = engine::files::readFile(dir / kPackageFile);
  auto manifest = package ? engine::files::readFile(dir / kManifestFile) : std::nullopt;
  if (!manifest) return std::nullopt;
  const auto doc = engine::json::parse(*manifest);
  Entry e;
  e.packageBytes = std::move(*package);
  // A manifest file that does not parse still gives an entry, with both texts left empty, so the
  // caller's check refuses it.
  if (doc) {
    e.manifestText = engine::json::readString(*doc, "manifest").value_or("");
    e.signatureHex = engine::json::readString(*doc, "signature").value_or("");
  }
  return e;
}

bool ContentCache::write(std::string_view url, int version, const Entry& entry) const {
  const auto dir = dirOf(url, version);
  if (dir.empty()) return false;
  engine::Json m = {{"manifest", entry.manifestText}, {"signature", entry.signatureHex}};
  // The first failure stops the chain: no package is written after a failed manifest, but a
  // manifest already written stays.
  if (!engine::files::ensureDir(dir) || !writer_(dir / kManifestFile, engine::json::dump(m)) ||
      !writer_(dir / kPackageFile, entry.packageBytes)) {
    engine::log::warn("AWS: Cannot keep {} in the content cache ({}); it is downloaded again next time", url,
                      dir.string());
    return false;
  }
  return true;
}

void ContentCache::remove(std::string_view url, int version) const {
  const auto dir = dirOf(url, version);
  if (dir.empty()) return;
  // With an error code remove_all reports failure without throwing a filesystem error; the result
  // is dropped.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
