#pragma once
// The versioned device cache of downloaded chapter packages. An entry is kept
// per (address, version) in <root>/<hash of the address>/v<version>/: the
// package's bytes exactly as downloaded ("package.zip", a plain zip) and the
// signed manifest it was checked against ("manifest.json", with its
// signature), so it can be checked again, without the network, each time it
// is read. Both files are written atomically (a temporary file, then a
// rename), the manifest first; a reader that finds them out of step finds an
// entry that fails its check. Writes go through a writer that tests replace
// to make the disk fail. Main thread only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class ContentCache {
 public:
  /// Writes `bytes` to `file` in one piece; false when it could not.
  using Writer = std::function<bool(const std::filesystem::path& file, std::string_view bytes)>;

  struct Entry {
    std::string packageBytes;
    std::string manifestText;
    std::string signatureHex;
  };

  /// An empty root keeps nothing. The default writer is writeFileAtomic.
  explicit ContentCache(std::filesystem::path root, Writer writer = {});

  /// The entry of `url` at `version` as stored (unchecked), or nothing.
  std::optional<Entry> read(std::string_view url, int version) const;
  /// Stores the entry; false (logged) when the disk refused.
  bool write(std::string_view url, int version, const Entry& entry) const;
  void remove(std::string_view url, int version) const;
  std::filesystem::path dirOf(std::string_view url, int version) const;

 private:
  std::filesystem::path root_;
  Writer writer_;
};
