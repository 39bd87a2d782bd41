/*
 * Finds the program's folders and reads and writes whole files through POSIX calls. Failures are
 * logged here and come back as false, nullopt or an empty path, so callers need only test the
 * result. Replacing a file goes through a synced temporary and a rename, while appending works on
 * the file in place.
 */
#include "engine/files/Paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::files {

namespace {

const char* env(const char* name) {
  const char* v = std::getenv(name);
  // An empty variable counts as unset, so callers fall through to their next choice.
  return (v && *v) ? v : nullptr;
}

Path homeDir() {
  if (const char* h = env("HOME")) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return {};
}

bool isDir(const Path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, std::string_view data) {
  // write may take only part of the data: that part is cut off the front and the rest sent again.
  // EINTR means a signal came before anything was written, so the call is repeated.
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void syncDir(const Path& dir) {
  // A bare file name has an empty parent path, which stands for the current directory.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Path executablePath() {
  std::error_code ec;
  Path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? Path() : p;
}

// Leading slashes are dropped because the path operator / discards the base when given an absolute
// path: join("/a", "/b") gives "/a/b", not "/b".
Path join(const Path& base, std::string_view child) {
  while (!child.empty() && child.front() == '/') child.remove_prefix(1);
  if (child.empty()) return base;
  return base / Path(std::string(child));
}

bool ensureDir(const Path& dir, unsigned mode) {
  if (dir.empty()) return false;
  if (isDir(dir)) return true;
  // Create the missing chain from the top down.
  Path acc;
  for (const auto& part : dir) {
    acc /= part;
    if (isDir(acc)) continue;
    // EEXIST is let through because another process may have made the directory since the check.
    // If the name belongs to something else, a later mkdir or the final isDir test fails.
    if (::mkdir(acc.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
      log::error("Files: cannot create directory {}: {}", acc.string(), std::strerror(errno));
      return false;
    }
  }
  if (!isDir(dir)) {
    log::error("Files: {} exists but is not a directory", dir.string());
    return false;
  }
  return true;
}

Path dataDir() {
  Path dir;
  if (const char* d = env("QM_DATA_DIR")) {
    // Taken as it stands, even when relative, and without the subfolder that the other two choices
    // add.
    dir = d;
  } else if (const char* x = env("XDG_DATA_HOME"); x && Path(x).is_absolute()) {
    dir = Path(x) / "quillmoor";
  } else {
    Path home = homeDir();
    if (home.empty()) {
      log::error("Files: no home directory and no QM_DATA_DIR; nothing can be saved");
      return {};
    }
    dir = home / ".local" / "share" / "quillmoor";
  }
  if (!ensureDir(dir, 0700)) return {};
  return dir;
}

std::optional<std::string> readFile(const Path& file, bool logMissing) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT || logMissing) log::warn("Files: cannot open {}: {}", file.string(), std::strerror(errno));
    return std::nullopt;
  }
  std::string out;
  char buf[64 * 1024];
  // Reads to the end instead of asking for the size first, so files that report no size are still
  // read whole. An empty file gives an empty string, not nullopt.
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      log::warn("Files: cannot read {}: {}", file.string(), std::strerror(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

bool writeFileAtomic(const Path& file, std::string_view data, unsigned mode) {
  if (file.empty() || !file.has_filename()) {
    log::error("Files: cannot write to an empty file name");
    return false;
  }
  const Path dir = file.parent_path();
  // A unique temporary name beside the target, so the rename stays on one file system.
  std::random_device rd;
  Path tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    tmp = file;
    tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(rd());
    // O_EXCL refuses a name that exists, so another writer's file is not touched. Only that
    // refusal earns a new try, with a fresh random number.
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    log::error("Files: cannot create {}: {}", tmp.string(), std::strerror(errno));
    return false;
  }
  // The umask may have cut the mode at open, so fchmod sets it exactly. fsync must come before the
  // rename, or a crash could leave the final name on data that never reached the disk.
  bool ok = writeAll(fd, data) && ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && ::fsync(fd) == 0;
  const int writeErr = errno;
  // close stands first so that it runs even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    log::error("Files: cannot write {}: {}", file.string(), std::strerror(writeErr));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    log::error("Files: cannot replace {}: {}", file.string(), std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Helps the rename itself survive a power loss. Its failure is ignored, as the new file is
  // already in place.
  syncDir(dir);
  return true;
}

bool appendFile(const Path& file, std::string_view data, unsigned mode) {
  if (file.empty() || !file.has_filename()) {
    log::error("Files: cannot append to an empty file name");
    return false;
  }
  // O_APPEND puts each write at the current end of the file, even when others append too. There is
  // no temporary and no fsync, so a failure can leave part of the data behind.
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) {
    log::error("Files: cannot open {} for appending: {}", file.string(), std::strerror(errno));
    return false;
  }
  bool ok = writeAll(fd, data);
  const int writeErr = errno;
  ok = (::close(fd) == 0) && ok;
  if (!ok) log::error("Files: cannot append to {}: {}", file.string(), std::strerror(writeErr));
  return ok;
}

}  // namespace engine::files
