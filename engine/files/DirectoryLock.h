#pragma once
// One process at a time on a directory.
//
// DirectoryLock::claim(dir) takes an exclusive advisory lock (flock) on
// "<dir>/instance.lock" and holds it for the object's life; the kernel drops it
// when the process ends, however it ends, so a crash never leaves a stale
// claim. The holder writes its process id into the file, so a refused claim
// can name it. A directory where no lock file can be made (read-only, with
// none from an earlier run) is Unavailable: retry() claims it once it can be,
// and whoever writes there first asks retry() before it writes, so of two
// copies that started on it only one ever writes. Nothing here logs but an
// unusable lock file and a claim lost to another copy.
#include <optional>

#include "engine/files/Paths.h"

namespace engine::files {

class DirectoryLock {
 public:
  enum class Status {
    Held,         ///< this process holds the directory
    InUse,        ///< another process holds it
    Unavailable,  ///< no lock file can be made (a read-only directory): the directory is used unclaimed
  };

  static constexpr const char* kFileName = "instance.lock";

  /// Claims `dir` (which must exist; an empty path claims nothing and is
  /// Unavailable). Never blocks.
  static DirectoryLock claim(const Path& dir);

  DirectoryLock(DirectoryLock&& o) noexcept;
  DirectoryLock& operator=(DirectoryLock&& o) noexcept;
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  /// Releases the claim.
  ~DirectoryLock();

  Status status() const { return status_; }
  bool held() const { return status_ == Status::Held; }
  /// Whether this copy may write in the directory: it holds the claim (an
  /// Unavailable one is claimed again first, as the directory may have become
  /// writable), or the directory cannot be locked at all (then it is used
  /// unguarded). False while the lock file cannot be made, and for good once
  /// another copy holds the claim (logged once).
  bool mayWrite();
  /// When InUse: the process id the holder wrote, if it could be read.
  std::optional<long> holder() const { return holder_; }

 private:
  explicit DirectoryLock(Status s) : status_(s) {}
  static DirectoryLock claimQuietly(const Path& dir, bool logUnavailable);

  Status status_;
  int fd_ = -1;
  std::optional<long> holder_;
  Path dir_;
  bool unlockable_ = false;  // Unavailable with a lock file that refuses locking
};

}  // namespace engine::files
