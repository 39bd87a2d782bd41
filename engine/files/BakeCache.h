#pragma once
// Generated assets kept between runs: pictures painted in code and sounds
// synthesised in code, so a second start reads them back instead of making
// them again.
//
// Entries live in <dir>/<kind>/<key>.bin, where the key is a hash of
// everything the generating code depends on (see cacheKey: the game hashes
// the item's name with a hash of the code that makes it, so changed code
// never reads an old entry). Each file holds a header with its key and size
// and a checksum of its bytes: a damaged or foreign file is ignored, removed,
// and the caller makes the item again and writes it anew. Only a regular file
// no larger than the largest entry (kMaxEntryBytes) is read at all: anything
// else under an entry's name (a directory, a named pipe, a link to a device,
// a huge file) is ignored the same way, without blocking. Damage is logged by
// reportDamage(): one line per kind, with the count and the first example.
// The entries the caller decodes are outside input like any file: check them.
// Writes go to a temporary file renamed into place, so readers never see half
// an entry. Nothing is fsynced: a lost entry is only made again. Reads and
// writes are safe from several threads. An empty directory disables the cache.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

/// 64-bit FNV-1a over the parts, each followed by a separator.
std::uint64_t cacheKey(std::initializer_list<std::string_view> parts);

class BakeCache : public Service {
 public:
  /// Largest payload an entry holds; write() refuses larger ones.
  static constexpr std::uint64_t kMaxEntryBytes = 64ull << 20;

  explicit BakeCache(std::filesystem::path dir) : dir_(std::move(dir)) {}
  /// Reports the damage not reported yet.
  ~BakeCache() override;
  /// $XDG_CACHE_HOME/<app> (when absolute), else ~/.cache/<app>; empty when
  /// there is no home.
  static std::filesystem::path defaultDir(std::string_view app);

  const std::filesystem::path& dir() const { return dir_; }
  bool enabled() const { return !dir_.empty(); }

  /// The entry's bytes; nullopt when missing, damaged or stale (then removed).
  std::optional<std::string> read(std::string_view kind, std::uint64_t key) const;
  /// Removes an entry whose bytes the caller could not use (checked when
  /// decoded), counted as damage of kind `why` and made again by the caller.
  void discard(std::string_view kind, std::uint64_t key, const char* why) const;
  /// Stores the entry; false (logged once per kind) when it cannot be written.
  bool write(std::string_view kind, std::uint64_t key, std::string_view bytes) const;
  /// An entry file exists (not checked).
  bool contains(std::string_view kind, std::uint64_t key) const;
  /// Removes the entries of `kind` whose keys are not in `keep` (old code's).
  void prune(std::string_view kind, const std::vector<std::uint64_t>& keep) const;
  std::filesystem::path pathOf(std::string_view kind, std::uint64_t key) const;

  /// Entries read back, and files found damaged, stale or odd.
  int hits() const { return hits_; }
  int rejected() const { return rejected_; }
  /// Logs the damage found since the last report, one line per kind (a bake
  /// calls it when it ends; the destructor does for the rest).
  void reportDamage() const;

 private:
  struct Damage {
    int count = 0;
    std::string first;
  };
  void noteDamage(const char* kind, const std::filesystem::path& example) const;

  std::filesystem::path dir_;
  mutable std::atomic<int> hits_{0}, rejected_{0};
  mutable std::atomic<bool> writeFailed_{false};
  mutable std::mutex damageLock_;
  mutable std::map<std::string, Damage> damage_;
};

/// Small values in cache entries (images: engine/render/ImageBytes.h, clips:
/// AudioClip::toBytes).
namespace bake {
void putFloat(std::string& out, float v);
/// Reads at `pos`, advancing it; nullopt past the end.
std::optional<float> getFloat(std::string_view in, std::size_t& pos);
}  // namespace bake

}  // namespace engine
