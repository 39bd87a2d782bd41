#pragma once
// Zip archives in memory (libzip): reading named entries with bounds, and
// writing a new archive. Packages of downloaded content are zip files, so
// nothing read here is trusted: an archive that is not whole (no central
// directory, a damaged record), holds two entries of one name or more entries
// than allowed is refused at open; an entry larger than allowed is refused
// before it is inflated, and one whose bytes do not match its checksum is
// refused when read. Every refusal is a text in `error`, not a log line (the
// caller names the package). Nothing throws. Not thread-safe: one thread per
// archive.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

struct ZipLimits {
  std::size_t maxEntries = 1024;
  /// The largest entry, inflated.
  std::size_t maxEntryBytes = 16u << 20;
};

class ZipArchive {
 public:
  /// The archive held in `bytes`, or nothing (the reason in `error`).
  static std::optional<ZipArchive> open(std::string bytes, std::string* error = nullptr, ZipLimits limits = {});

  ZipArchive(ZipArchive&&) noexcept;
  ZipArchive& operator=(ZipArchive&&) noexcept;
  ~ZipArchive();

  /// Entry names in archive order.
  const std::vector<std::string>& names() const { return names_; }
  bool contains(std::string_view name) const;
  /// The inflated size the archive declares for the entry (nothing when absent).
  std::optional<std::uint64_t> declaredSize(std::string_view name) const;
  /// The entry's bytes; nothing when it is absent, too large or damaged.
  std::optional<std::string> read(std::string_view name, std::string* error = nullptr) const;
  /// The archive's own bytes, as opened.
  const std::string& bytes() const { return *bytes_; }

 private:
  struct Handle;
  ZipArchive(std::unique_ptr<std::string> bytes, std::unique_ptr<Handle> handle, std::vector<std::string> names,
             ZipLimits limits);

  std::unique_ptr<std::string> bytes_;  // libzip reads from it in place: its address stays
  std::unique_ptr<Handle> handle_;
  std::vector<std::string> names_;
  ZipLimits limits_;
};

/// Builds an archive in memory. Entries keep the order they were added in and
/// carry a fixed time stamp, so the same entries always give the same bytes.
class ZipWriter {
 public:
  /// `compress` false stores the bytes as they are (for already packed data, PNG).
  void add(std::string name, std::string bytes, bool compress = true);
  /// The archive's bytes, or nothing (the reason in `error`).
  std::optional<std::string> finish(std::string* error = nullptr) const;

 private:
  struct Entry {
    std::string name;
    std::string bytes;
    bool compress;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine::files
