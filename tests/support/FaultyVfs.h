#pragma once
// A SQLite VFS over the default one that can fail the way a full disk does,
// for tests that cannot fill a real disk: writes answer SQLITE_FULL and the
// shared-memory index of a write-ahead log cannot be made or grown
// (SQLITE_IOERR_SHMSIZE), as when the -shm file finds no room.
//   qmtest::FaultyVfs vfs;                           // registers "qm-faulty"
//   auto b = engine::SqliteBackend::open(file, qmtest::FaultyVfs::kName);
//   vfs.diskFull = true;  ...  vfs.diskFull = false;
// One at a time; unregistered when destroyed (close its connections first).
#include <sqlite3.h>

#include <cassert>
#include <cstring>

namespace qmtest {

class FaultyVfs {
 public:
  static constexpr const char* kName = "qm-faulty";

  /// Every write fails with SQLITE_FULL, and every new mapping of the
  /// shared-memory index with SQLITE_IOERR_SHMSIZE, while set.
  bool diskFull = false;
  /// Writes refused so far.
  int refusedWrites = 0;

  FaultyVfs() {
    assert(!current() && "one FaultyVfs at a time");
    current() = this;
    real_ = sqlite3_vfs_find(nullptr);
    // Copying keeps the entries not replaced below, such as xRandomness and xSleep, working as in
    // the default VFS.
    vfs_ = *real_;
    vfs_.zName = kName;
    // SQLite allocates this many bytes per file, so it must hold both parts. If File takes 16
    // bytes and the default asks for 120, the sum is 136, and the real file starts at byte 16.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.xOpen = &open;
    // The default VFS must be given its own pointer, not ours. The lambdas capture nothing,
    // because only then do they convert to the C function pointers SQLite stores.
    vfs_.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
      return current()->real_->xDelete(current()->real_, name, sync);
    };
    vfs_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
      return current()->real_->xAccess(current()->real_, name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
      return current()->real_->xFullPathname(current()->real_, name, n, out);
    };
    // The 0 registers it without making it the default, so only connections that ask for kName are
    // affected.
    sqlite3_vfs_register(&vfs_, 0);
  }
  ~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    current() = nullptr;
  }
  // SQLite keeps the address of vfs_ and current() the address of the object, so a copy would not
  // be the registered one.
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

 private:
  // Our file, with the default VFS's file right behind it.
  struct File {
    // Must stay the first member: SQLite sees only a sqlite3_file pointer, which is cast back to
    // File.
    sqlite3_file base;
    sqlite3_file* real;
  };

  static FaultyVfs*& current() {
    static FaultyVfs* v = nullptr;
    return v;
  }
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static const sqlite3_io_methods& m(sqlite3_file* f) { return *real(f)->pMethods; }

  static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    // Zeroed so that after a failed xOpen a non-null pMethods can only have been set by the real
    // VFS.
    std::memset(f->real, 0, static_cast<std::size_t>(current()->real_->szOsFile));
    const int rc = current()->real_->xOpen(current()->real_, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
      // SQLite calls xClose after a failed open only if pMethods is set. Ours is cleared below, so
      // the real file has to be closed here or its resources would leak.
      if (f->real->pMethods) f->real->pMethods->xClose(f->real);
      f->base.pMethods = nullptr;
      return rc;
    }
    f->base.pMethods = &methods(f->real->pMethods->iVersion);
    return rc;
  }

  static const sqlite3_io_methods& methods(int version) {
    static sqlite3_io_methods table[4];
    sqlite3_io_methods& t = table[version < 0 ? 0 : version > 3 ? 3 : version];
    t.iVersion = version;
    t.xClose = [](sqlite3_file* f) { return m(f).xClose(real(f)); };
    t.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 off) { return m(f).xRead(real(f), p, n, off); };
    t.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
      if (current()->diskFull) {
        ++current()->refusedWrites;
        return SQLITE_FULL;
      }
      return m(f).xWrite(real(f), p, n, off);
    };
    t.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return m(f).xTruncate(real(f), size); };
    t.xSync = [](sqlite3_file* f, int flags) { return m(f).xSync(real(f), flags); };
    t.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return m(f).xFileSize(real(f), size); };
    t.xLock = [](sqlite3_file* f, int level) { return m(f).xLock(real(f), level); };
    t.xUnlock = [](sqlite3_file* f, int level) { return m(f).xUnlock(real(f), level); };
    t.xCheckReservedLock = [](sqlite3_file* f, int* out) { return m(f).xCheckReservedLock(real(f), out); };
    t.xFileControl = [](sqlite3_file* f, int op, void* arg) { return m(f).xFileControl(real(f), op, arg); };
    t.xSectorSize = [](sqlite3_file* f) { return m(f).xSectorSize(real(f)); };
    t.xDeviceCharacteristics = [](sqlite3_file* f) { return m(f).xDeviceCharacteristics(real(f)); };
    t.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      if (current()->diskFull) {
        ++current()->refusedWrites;
        return SQLITE_IOERR_SHMSIZE;
      }
      return m(f).xShmMap(real(f), page, size, extend, out);
    };
    t.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) { return m(f).xShmLock(real(f), offset, n, flags); };
    t.xShmBarrier = [](sqlite3_file* f) { m(f).xShmBarrier(real(f)); };
    t.xShmUnmap = [](sqlite3_file* f, int del) { return m(f).xShmUnmap(real(f), del); };
    t.xFetch = [](sqlite3_file* f, sqlite3_int64 off, int n, void** out) { return m(f).xFetch(real(f), off, n, out); };
    t.xUnfetch = [](sqlite3_file* f, sqlite3_int64 off, void* p) { return m(f).xUnfetch(real(f), off, p); };
    return t;
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
};

}  // namespace qmtest
