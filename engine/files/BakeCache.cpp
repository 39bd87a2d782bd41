/*
 * Stores each baked item as one file and hands its bytes back when the same key is asked for
 * again. write() lays out magic, key, payload size, payload and checksum; read() checks all of
 * them before it returns the payload, so the two must change together. pathOf() gives both the
 * same file name, and prune() rebuilds that name to decide what stays. Whatever is refused goes
 * through noteDamage() into a map under a lock, which reportDamage() empties into the log. The
 * counters and the map are mutable, as the methods are const.
 */
#include "engine/files/BakeCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr char kMagic[4] = {'Q', 'M', 'B', '1'};
// The payload starts at byte 20. With the 8-byte checksum behind it, a 100-byte payload makes a
// 128-byte file.
constexpr std::size_t kHeader = 4 + 8 + 8;  // magic, key, payload size

std::uint64_t fnv(std::string_view s, std::uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Checksum of an entry's bytes, eight at a time.
std::uint64_t checksum(std::string_view s) {
  // Seeding with the size makes inputs of different length start from different states.
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t v;
    // memcpy because the bytes need not be aligned for a 64-bit load. The value takes the
    // machine's byte order, as do the numbers put() writes.
    std::memcpy(&v, s.data() + i, 8);
    h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  // The last 0 to 7 bytes go through the bytewise hash: for 20 bytes the loop takes 16 and this
  // takes 4.
  return fnv(s.substr(i), h);
}

template <class T>
void put(std::string& out, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  out.append(b, sizeof(T));
}

template <class T>
std::optional<T> get(std::string_view in, std::size_t& pos) {
  // On short input `pos` stays where it was and nothing is read, so read() may call this on a file
  // of any length.
  if (in.size() < pos + sizeof(T)) return std::nullopt;
  T v;
  std::memcpy(&v, in.data() + pos, sizeof(T));
  pos += sizeof(T);
  return v;
}

std::string hex(std::uint64_t k) {
  // Sixteen digits and the terminator. Padding keeps names at one width: key 255 becomes
  // 00000000000000ff.
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(k));
  return b;
}

}  // namespace

std::uint64_t cacheKey(std::initializer_list<std::string_view> parts) {
  std::uint64_t h = 1469598103934665603ull;
  // The separator after each part keeps the boundaries in the hash, so {"ab", "c"} and {"a", "bc"}
  // feed it different bytes.
  for (std::string_view p : parts) h = fnv(std::string_view("\x1f", 1), fnv(p, h));
  return h;
}

std::filesystem::path BakeCache::defaultDir(std::string_view app) {
  // A relative XDG_CACHE_HOME is passed over in favour of HOME. An empty result, handed to the
  // constructor, turns the cache off.
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/') return std::filesystem::path(x) / app;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache" / app;
  return {};
}

std::filesystem::path BakeCache::pathOf(std::string_view kind, std::uint64_t key) const {
  return dir_ / std::string(kind) / (hex(key) + ".bin");
}

bool BakeCache::contains(std::string_view kind, std::uint64_t key) const {
  std::error_code ec;
  // enabled() comes first because an empty directory would turn the path into one relative to the
  // working directory.
  return enabled() && std::filesystem::exists(pathOf(kind, key), ec);
}

std::optional<std::string> BakeCache::read(std::string_view kind, std::uint64_t key) const {
  if (!enabled()) return std::nullopt;
  const auto path = pathOf(kind, key);
  // Only a regular file no larger than any entry written is read: a directory,
  // a pipe, a device, a link or a giant file is ignored and made again, without
  // blocking or reading it whole.
  constexpr std::uint64_t kLargestFile = kHeader + kMaxEntryBytes + 8;
  struct stat st {};
  // lstat looks at a link itself, so a link counts as odd even when it leads to a regular file.
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;  // not there
  const char* odd = !S_ISREG(st.st_mode)                                    ? "not a regular file"
                    : static_cast<std::uint64_t>(st.st_size) > kLargestFile ? "larger than any entry"
                                                                            : nullptr;
  std::string data;
  if (!odd) {
    // O_NONBLOCK keeps the open from waiting for a writer if a pipe has taken the name since
    // lstat. For the same reason type and size are checked again on the open descriptor.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat now {};
    if (fd < 0 || ::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode) ||
        static_cast<std::uint64_t>(now.st_size) > kLargestFile) {
      odd = "not a regular file";  // swapped for something else since
    } else {
      data.resize(static_cast<std::size_t>(now.st_size));
      std::size_t got = 0;
      // One read may return fewer bytes than asked for, so it goes on until the size seen by fstat
      // is reached, or stops at an error or early end.
      while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
      data.resize(got);  // a short read fails the checks below
    }
    if (fd >= 0) ::close(fd);
  }
  if (odd) {
    ++rejected_;
    noteDamage(odd, path);
    // Unlinking removes a link, pipe or device node itself, never what it
    // names; a directory goes only when empty.
    if (S_ISDIR(st.st_mode))
      ::rmdir(path.c_str());
    else
      ::unlink(path.c_str());
    return std::nullopt;
  }
  std::size_t pos = 4;
  auto storedKey = get<std::uint64_t>(data, pos);
  auto size = get<std::uint64_t>(data, pos);
  // The order matters: the length test guards memcmp and keeps the subtraction from wrapping below
  // zero, and `size` is tested before it is dereferenced. A 128-byte file must state a size of 128
  // - 20 - 8 = 100.
  bool ok = data.size() >= kHeader + 8 && std::memcmp(data.data(), kMagic, 4) == 0 && storedKey == key && size &&
            *size == data.size() - kHeader - 8;
  if (ok) {
    // Offset of the checksum, 120 for a 100-byte payload. It is computed only after the stated
    // size has matched the file's length.
    std::size_t at = kHeader + static_cast<std::size_t>(*size);
    ok = get<std::uint64_t>(data, at) == checksum(std::string_view(data).substr(kHeader, *size));
  }
  if (!ok) {
    ++rejected_;
    noteDamage("damaged or stale", path);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return std::nullopt;
  }
  ++hits_;
  // Cuts the checksum off the end first, while the payload's end still counts from the header,
  // then removes the header in front.
  data.resize(kHeader + static_cast<std::size_t>(*size));
  data.erase(0, kHeader);
  return data;
}

void BakeCache::discard(std::string_view kind, std::uint64_t key, const char* why) const {
  if (!enabled()) return;
  const auto path = pathOf(kind, key);
  // An entry that read() returned before was counted as a hit there, so it then shows in both
  // counters.
  ++rejected_;
  noteDamage(why, path);
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

void BakeCache::noteDamage(const char* kind, const std::filesystem::path& example) const {
  std::lock_guard lock(damageLock_);
  Damage& d = damage_[kind];
  // A new map element starts with count 0, so just the first file of a kind leaves its path. Three
  // damaged files give one line with count 3.
  if (d.count++ == 0) d.first = example.string();
}

void BakeCache::reportDamage() const {
  std::map<std::string, Damage> pending;
  {
    std::lock_guard lock(damageLock_);
    // Swapping empties the shared map under the lock and leaves the logging outside it, so other
    // threads don't wait for the log. A second call finds only damage noted since.
    pending.swap(damage_);
  }
  for (const auto& [kind, d] : pending)
    log::warn("Cache: {} entries made again, {} (the first: {})", d.count, kind, d.first);
}

BakeCache::~BakeCache() { reportDamage(); }

bool BakeCache::write(std::string_view kind, std::uint64_t key, std::string_view bytes) const {
  if (!enabled()) return false;
  if (bytes.size() > kMaxEntryBytes) {
    log::warn("Cache: an entry of {} bytes is larger than any the cache keeps; not written", bytes.size());
    return false;
  }
  const auto path = pathOf(kind, key);
  std::error_code ec;
  // The error is not looked at here: if the folder is missing, opening the temporary file fails
  // and ends in the common failure path below.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::string data(kMagic, 4);
  put<std::uint64_t>(data, key);
  put<std::uint64_t>(data, bytes.size());
  data.append(bytes);
  put<std::uint64_t>(data, checksum(bytes));
  // A name of its own per writer, renamed over the entry when whole.
  static std::atomic<unsigned> writes{0};
  // The process id separates processes and the shared counter separates threads and caches within
  // one. The file lies in the entry's own folder, so the rename stays within one directory.
  const auto tmp = path.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(writes++);
  bool ok = false;
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (f) {
      f.write(data.data(), static_cast<std::streamsize>(data.size()));
      // Closed before the result is tested, because buffered bytes may reach the disk only now and
      // a full disk would show up here.
      f.close();
      ok = static_cast<bool>(f);
    }
  }
  if (ok) {
    std::filesystem::rename(tmp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    // exchange returns the earlier value, so only the first failed write of this object logs;
    // later ones just return false.
    if (!writeFailed_.exchange(true))
      log::warn("Cache: cannot write {}; generated assets are made at every start", path.string());
  }
  return ok;
}

void BakeCache::prune(std::string_view kind, const std::vector<std::uint64_t>& keep) const {
  if (!enabled()) return;
  std::vector<std::string> names;
  // These names must match what pathOf() builds, or prune() would remove entries that are wanted.
  for (std::uint64_t k : keep) names.push_back(hex(k) + ".bin");
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir_ / std::string(kind), ec)) {
    const std::string n = e.path().filename().string();
    bool wanted = false;
    for (const auto& w : names) wanted = wanted || n == w;
    // Whole file names are compared, so leftover temporary files go too, and an empty `keep`
    // leaves no entry. A missing folder only sets `ec`, and the loop doesn't run.
    if (!wanted) std::filesystem::remove(e.path(), ec);
  }
}

namespace bake {

void putFloat(std::string& out, float v) { put<float>(out, v); }
std::optional<float> getFloat(std::string_view in, std::size_t& pos) { return get<float>(in, pos); }

}  // namespace bake
}  // namespace engine
