/*
 * Claims a directory by locking a file in it and keeps the claim for as long as the descriptor
 * stays open. claim() makes the first attempt and remembers the directory; mayWrite() repeats the
 * attempt while the status is Unavailable and takes over its outcome. Both go through
 * claimQuietly(), which opens, locks and then writes the process id, in that order. Exactly one
 * object owns the descriptor, so moves hand it over.
 */
#include "engine/files/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine::files {

namespace {

std::optional<long> readPid(int fd) {
  char buf[32] = {};
  // Reads one byte less than the zeroed buffer holds, so strtol finds an end. "4242\n" gives 4242;
  // an empty file or text without a positive number gives nothing.
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return std::nullopt;
  char* end = nullptr;
  const long pid = std::strtol(buf, &end, 10);
  if (end == buf || pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace

DirectoryLock DirectoryLock::claim(const Path& dir) {
  DirectoryLock lock = claimQuietly(dir, true);
  // claimQuietly() leaves the directory unset; without it mayWrite() could not try again.
  lock.dir_ = dir;
  return lock;
}

bool DirectoryLock::mayWrite() {
  // Held and InUse are final and answered without touching the disk.
  if (status_ != Status::Unavailable || dir_.empty()) return held();
  DirectoryLock again = claimQuietly(dir_, false);
  // Still no claim: writing is allowed only if the lock file opened but refused the lock for a
  // reason other than another holder.
  if (again.status_ == Status::Unavailable) return again.unlockable_;
  // Copied before the move, which replaces this object's own directory with that of `again`.
  again.dir_ = dir_;
  *this = std::move(again);
  if (status_ == Status::InUse)
    log::warn("Files: another copy of the game claimed {} first; this one keeps its changes in memory", dir_.string());
  else
    log::info("Files: {} is claimed now that it can be written", dir_.string());
  return held();
}

DirectoryLock DirectoryLock::claimQuietly(const Path& dir, bool logUnavailable) {
  if (dir.empty()) return DirectoryLock(Status::Unavailable);
  const Path file = join(dir, kFileName);
  bool canWrite = true;
  // O_CLOEXEC matters for the lock: a program started from here would otherwise inherit the
  // descriptor and could keep the claim alive after this process ends.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // Saved now, as the second open overwrites errno.
  const int makeError = errno;
  if (fd < 0) {
    // A read-only directory may still hold the file; a lock on a read-only
    // descriptor works as well.
    canWrite = false;
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fd < 0) {
    // The reason is the making's: the second open fails only because there is no file.
    const int why = errno == ENOENT ? makeError : errno;
    if (logUnavailable)
      log::warn("Files: cannot make {} ({}); not guarding against a second copy until it can be made", file.string(),
                std::strerror(why));
    return DirectoryLock(Status::Unavailable);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    DirectoryLock refused(err == EWOULDBLOCK ? Status::InUse : Status::Unavailable);
    // Tells mayWrite() that the file exists but can't be locked, unlike the case above where it
    // could not be opened.
    refused.unlockable_ = err != EWOULDBLOCK;
    if (err == EWOULDBLOCK)
      refused.holder_ = readPid(fd);
    else if (logUnavailable)
      log::warn("Files: cannot lock {} ({}); not guarding against a second copy", file.string(), std::strerror(err));
    ::close(fd);
    return refused;
  }
  if (canWrite) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Done only under the lock, so a refused copy never overwrites the holder's id. Truncating
    // first leaves no digits of a longer id behind. A failure here doesn't cost the claim.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
      log::debug("Files: cannot write the process id into {}", file.string());
  }
  DirectoryLock held(Status::Held);
  held.fd_ = fd;
  return held;
}

DirectoryLock::DirectoryLock(DirectoryLock&& o) noexcept
    : status_(o.status_),
      fd_(std::exchange(o.fd_, -1)),
      holder_(o.holder_),
      dir_(std::move(o.dir_)),
      unlockable_(o.unlockable_) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& o) noexcept {
  if (this != &o) {
    // Gives up the claim this object held before it takes over the other one.
    if (fd_ >= 0) ::close(fd_);
    status_ = o.status_;
    fd_ = std::exchange(o.fd_, -1);
    holder_ = o.holder_;
    dir_ = std::move(o.dir_);
    unlockable_ = o.unlockable_;
  }
  return *this;
}

DirectoryLock::~DirectoryLock() {
  // Closing the descriptor drops the lock; the file stays for the next claim.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine::files
