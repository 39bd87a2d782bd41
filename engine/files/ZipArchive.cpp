/*
 * Reads and writes zip archives through libzip with strings as the storage. open() checks the
 * bytes and hands them, the libzip handle and the entry names to one ZipArchive; read() gets the
 * size from declaredSize() and inflates into a buffer of that size. The handle points into the
 * stored bytes, so the two must live together. ZipWriter only collects entries until finish()
 * builds the archive from them.
 */
#include "engine/files/ZipArchive.h"

#include <zip.h>

#include <ctime>
#include <set>

namespace engine::files {

namespace {

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Copies the text before zip_error_fini() releases it; `e` is finished afterwards.
std::string zipErrorText(zip_error_t* e) {
  std::string text = zip_error_strerror(e);
  zip_error_fini(e);
  return text;
}

// 1980-01-01, the earliest time a zip entry can carry: the same for every build.
constexpr std::time_t kFixedTime = 315532800;

}  // namespace

struct ZipArchive::Handle {
  zip_t* zip = nullptr;
  ~Handle() {
    if (zip) zip_discard(zip);
  }
};

ZipArchive::ZipArchive(std::unique_ptr<std::string> bytes, std::unique_ptr<Handle> handle,
                       std::vector<std::string> names, ZipLimits limits)
    : bytes_(std::move(bytes)), handle_(std::move(handle)), names_(std::move(names)), limits_(limits) {}
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
// Defined here because Handle is incomplete in the header. Members go in reverse order, so handle_
// is discarded while bytes_ still exists.
ZipArchive::~ZipArchive() = default;

std::optional<ZipArchive> ZipArchive::open(std::string bytes, std::string* error, ZipLimits limits) {
  // A short std::string keeps its characters inside the object, so moving it would leave libzip
  // with a stale pointer.
  auto owned = std::make_unique<std::string>(std::move(bytes));
  if (owned->empty()) {
    setError(error, "empty file");
    return std::nullopt;
  }
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(owned->data(), owned->size(), 0, &err);
  if (!src) {
    setError(error, zipErrorText(&err));
    return std::nullopt;
  }
  auto handle = std::make_unique<Handle>();
  // On success the archive takes over `src`, and Handle releases it on the early returns below; on
  // failure it is still ours to free.
  handle->zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!handle->zip) {
    zip_source_free(src);
    setError(error, "not a whole zip archive (" + zipErrorText(&err) + ")");
    return std::nullopt;
  }
  zip_error_fini(&err);
  const zip_int64_t count = zip_get_num_entries(handle->zip, 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
    setError(error, "holds " + std::to_string(count) + " entries, at most " + std::to_string(limits.maxEntries));
    return std::nullopt;
  }
  std::vector<std::string> names;
  std::set<std::string, std::less<>> seen;
  for (zip_int64_t i = 0; i < count; ++i) {
    // The name as stored, unconverted. Lookups in declaredSize() and read() use the same flag, so
    // a name from names() finds its entry.
    const char* name = zip_get_name(handle->zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!name) {
      setError(error, "entry " + std::to_string(i) + " has no name");
      return std::nullopt;
    }
    if (!seen.insert(name).second) {
      setError(error, "holds two entries named " + std::string(name));
      return std::nullopt;
    }
    names.emplace_back(name);
  }
  return ZipArchive(std::move(owned), std::move(handle), std::move(names), limits);
}

bool ZipArchive::contains(std::string_view name) const { return declaredSize(name).has_value(); }

std::optional<std::uint64_t> ZipArchive::declaredSize(std::string_view name) const {
  // A moved-from archive has no handle and answers as if it had no entries.
  if (!handle_) return std::nullopt;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(handle_->zip, std::string(name).c_str(), ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return std::nullopt;
  return st.size;
}

std::optional<std::string> ZipArchive::read(std::string_view name, std::string* error) const {
  const std::string key(name);
  const auto size = declaredSize(name);
  if (!size) {
    setError(error, "no entry " + key);
    return std::nullopt;
  }
  // Must come before the buffer is allocated: with the default limit of 16777216, a declared
  // 16777217 stops here.
  if (*size > limits_.maxEntryBytes) {
    setError(error, "entry " + key + " is " + std::to_string(*size) + " bytes, at most " +
                        std::to_string(limits_.maxEntryBytes));
    return std::nullopt;
  }
  zip_file_t* f = zip_fopen(handle_->zip, key.c_str(), ZIP_FL_ENC_RAW);
  if (!f) {
    setError(error, "entry " + key + " cannot be opened (" + std::string(zip_strerror(handle_->zip)) + ")");
    return std::nullopt;
  }
  std::string out(static_cast<std::size_t>(*size), '\0');
  std::size_t got = 0;
  bool failed = false;
  // Reading on to the end makes libzip check the entry's checksum.
  for (;;) {
    char spare;
    // Once the buffer is full, one more byte is asked for into `spare`. A 5-byte entry fills up,
    // then the extra read gives 0 and ends the loop; if it gives 1, the declared size was too
    // small.
    char* at = got < out.size() ? out.data() + got : &spare;
    const zip_uint64_t want = got < out.size() ? out.size() - got : 1;
    const zip_int64_t n = zip_fread(f, at, want);
    if (n < 0) {
      failed = true;
      break;
    }
    if (n == 0) break;
    if (got >= out.size()) {
      failed = true;  // more bytes than declared
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  // The text belongs to the open file, so it is copied before zip_fclose().
  std::string why = failed ? std::string(zip_file_strerror(f)) : std::string();
  zip_fclose(f);
  if (failed || got != out.size()) {
    setError(error, "entry " + key + " is damaged" + (why.empty() ? std::string() : " (" + why + ")"));
    return std::nullopt;
  }
  return out;
}

void ZipWriter::add(std::string name, std::string bytes, bool compress) {
  entries_.push_back({std::move(name), std::move(bytes), compress});
}

std::optional<std::string> ZipWriter::finish(std::string* error) const {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (!out) {
    setError(error, zipErrorText(&err));
    return std::nullopt;
  }
  zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
  if (!za) {
    zip_source_free(out);
    setError(error, zipErrorText(&err));
    return std::nullopt;
  }
  zip_error_fini(&err);
  // The archive drops its own reference in zip_close() or zip_discard(); this second one must be
  // freed once on each path below.
  zip_source_keep(out);  // read back after zip_close
  auto fail = [&](const std::string& what) -> std::optional<std::string> {
    setError(error, what + " (" + zip_strerror(za) + ")");
    zip_discard(za);
    zip_source_free(out);
    return std::nullopt;
  };
  for (const Entry& e : entries_) {
    // libzip borrows these bytes and reads them in zip_close(), so entries_ must stay unchanged
    // until then.
    zip_source_t* s = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
    if (!s) return fail("cannot add " + e.name);
    // Without an overwrite flag, a name added twice fails here. After success the archive owns
    // `s`.
    const zip_int64_t idx = zip_file_add(za, e.name.c_str(), s, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      zip_source_free(s);
      return fail("cannot add " + e.name);
    }
    const auto i = static_cast<zip_uint64_t>(idx);
    if (zip_set_file_compression(za, i, e.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, e.compress ? 9 : 0) != 0 ||
        zip_file_set_mtime(za, i, kFixedTime, 0) != 0)
      return fail("cannot set up " + e.name);
  }
  // A failed close leaves `za` open for fail() to discard; after a successful one `za` is gone and
  // fail() must not be called.
  if (zip_close(za) != 0) return fail("cannot write the archive");
  std::string bytes;
  if (zip_source_open(out) == 0) {
    char buf[1 << 14];
    zip_int64_t n;
    while ((n = zip_source_read(out, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<std::size_t>(n));
    zip_source_close(out);
  }
  zip_source_free(out);
  // libzip writes nothing for an archive without entries, so a writer with none ends here.
  if (bytes.empty()) {
    setError(error, "the archive came out empty");
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine::files
