#pragma once
// One process at a time on a directory.
//
// DirectoryLock::claim(dir) takes an exclusive advisory lock (flock) on
// "<dir>/instance.lock" and holds it for the object's life; the kernel drops it
// when the process ends, however it ends, so a crash never leaves a stale
// claim. The holder writes its process id into the file, so a refused claim
// can name it. Nothing here logs but an unusable lock file.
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
  /// When InUse: the process id the holder wrote, if it could be read.
  std::optional<long> holder() const { return holder_; }

 private:
  explicit DirectoryLock(Status s) : status_(s) {}

  Status status_;
  int fd_ = -1;
  std::optional<long> holder_;
};

}  // namespace engine::files
