#pragma once
// The store's persistence on SQLite: one table of typed entries in one file.
//
// The file is opened in WAL mode with synchronous=NORMAL, so every committed
// statement survives a killed process (a power cut may lose the last few).
// A write outside a transaction is one committed statement; begin / commit /
// rollback map to one SQL transaction. Keys and values are always bound as
// statement parameters.
//
// The prefs table is checked at open: one whose primary key is not the key
// column (so a write would add a row rather than replace one) is rebuilt
// around it, keeping each key's latest row (one log line); read-only, it is
// read that way. Only a file that SQLite itself finds damaged (not a
// database, a damaged page, a failed quick check) or whose prefs table lacks
// the store's columns or cannot be rebuilt is logged, renamed to
// "<file>.corrupt-<unix seconds>" (with its -wal and -shm companions) and
// replaced by a fresh, empty database.
//
// A file that can be read but not written (a read-only directory or file
// system, a file of another user, a file another process keeps locked while
// it opens, a full disk that cannot grow the -shm or -wal file, an I/O error
// on writing) stays where it is and is opened read-only, through the
// write-ahead log when it can be, else as an immutable file: its entries
// load, every write answers false, and each write or begin() checks (two
// access() calls) whether the place is writable, then tries to reopen the
// file for writing.
// Writes wait at most the lock wait (Store sets a few milliseconds) for a lock
// held by another process. Failures are not logged here: lastError() names
// them and the Store logs the first one.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Asked before the file is opened for writing (at the open, and each time a
/// read-only store tries to write again); false keeps the store read-only.
/// The game asks whether this copy holds its data directory.
using WriteGate = std::function<bool()>;

class SqliteBackend final : public StoreBackend {
 public:
  /// Opens (or creates, mode 0600) the database at `file`, moving a damaged
  /// one aside first. Null (logged) when nothing can be read from it: the
  /// caller then runs on an in-memory store. `vfs` names a registered SQLite
  /// VFS (tests inject failing disks through one); null is the default.
  static std::unique_ptr<SqliteBackend> open(const std::filesystem::path& file, const char* vfs = nullptr,
                                             WriteGate gate = {});
  ~SqliteBackend() override;
  SqliteBackend(const SqliteBackend&) = delete;
  SqliteBackend& operator=(const SqliteBackend&) = delete;

  /// The entries read when the file was opened (handed over once).
  std::map<std::string, StoreValue, std::less<>> loadAll() override;
  bool put(const std::string& key, const StoreValue& value) override;
  bool erase(const std::string& key) override;
  bool eraseAll() override;
  bool begin() override;
  bool commit() override;
  bool rollback() override;
  /// Checkpoints the write-ahead log into the main file and syncs it.
  void flush() override;
  void setLockWait(std::chrono::milliseconds wait) override;
  std::string lastError() const override { return lastError_; }
  bool canWrite() const override { return !readOnly_; }

  const std::filesystem::path& file() const { return file_; }
  /// True while the file can only be read.
  bool readOnly() const { return readOnly_; }
  /// Longest wait for another process's lock while opening.
  static constexpr std::chrono::milliseconds kOpenLockWait{250};

 private:
  struct Statements;
  // ReadOnly: cannot be written now; readOnly_ is set once it is read.
  // Corrupt: damaged, to be moved aside. Unavailable: nothing could be read.
  enum class OpenResult { Ok, ReadOnly, Corrupt, Unavailable };

  SqliteBackend(std::filesystem::path file, const char* vfs, WriteGate gate);
  /// Opens for writing, else for reading. A `reopen` (the entries are in the
  /// store's cache already) only tries for writing and reads nothing.
  OpenResult tryOpen(std::string& why, bool reopen = false);
  OpenResult openWritable(std::string& why, bool readAll);
  OpenResult openReadOnly(std::string& why);
  /// Checks the file and reads every entry into loaded_.
  OpenResult readEntries(std::string& why, bool readOnly);
  struct Table {
    bool present = false;  ///< there is a table to read
    bool keyed = false;    ///< its primary key is the key column
  };
  /// Checks the prefs table's shape; when `create`, makes it when absent and
  /// rebuilds it around its key when that is not its primary key.
  OpenResult checkTable(std::string& why, bool create, Table& table);
  OpenResult rebuildTable(std::string& why, Table& table);
  OpenResult ensureTable(std::string& why);
  /// While read-only: reopens for writing when the place allows it now.
  bool becomeWritable();
  /// False (with lastError) while the file cannot be written.
  bool ensureWritable();
  void close();
  /// Runs a prepared statement to completion; answers false (lastError set) on error.
  bool run(sqlite3_stmt* st, const char* what);

  std::filesystem::path file_;
  std::string vfs_;
  WriteGate gate_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> st_;
  std::map<std::string, StoreValue, std::less<>> loaded_;
  std::chrono::milliseconds lockWait_ = kOpenLockWait;
  bool inTransaction_ = false;
  bool readOnly_ = false;
  std::string readOnlyWhy_;
  std::string lastError_;
};

/// Moves `file` and its -wal / -shm companions to "<file>.corrupt-<seconds>"
/// (a numeric suffix is added when that name is taken). Answers the new name
/// of the main file, or empty when it could not be moved.
std::filesystem::path moveAsideCorrupt(const std::filesystem::path& file);

}  // namespace engine
