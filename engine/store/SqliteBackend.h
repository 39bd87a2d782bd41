#pragma once
// The store's persistence on SQLite: one table of typed entries in one file.
//
// The file is opened in WAL mode with synchronous=NORMAL, so every committed
// statement survives a killed process (a power cut may lose the last few).
// A write outside a transaction is one committed statement; begin / commit /
// rollback map to one SQL transaction. Keys and values are always bound as
// statement parameters.
//
// A file that is not a database, fails its quick check or whose table cannot
// be read is logged, renamed to "<file>.corrupt-<unix seconds>" (with its
// -wal and -shm companions) and replaced by a fresh, empty database.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteBackend final : public StoreBackend {
 public:
  /// Opens (or creates, mode 0600) the database at `file`, moving a corrupt
  /// one aside first. Null (logged) when no usable database can be had: the
  /// caller then runs on an in-memory store.
  static std::unique_ptr<SqliteBackend> open(const std::filesystem::path& file);
  ~SqliteBackend() override;
  SqliteBackend(const SqliteBackend&) = delete;
  SqliteBackend& operator=(const SqliteBackend&) = delete;

  /// The entries read when the file was opened (handed over once).
  std::map<std::string, StoreValue, std::less<>> loadAll() override;
  void put(const std::string& key, const StoreValue& value) override;
  void erase(const std::string& key) override;
  void eraseAll() override;
  void begin() override;
  bool commit() override;
  bool rollback() override;
  /// Checkpoints the write-ahead log into the main file and syncs it.
  void flush() override;

  const std::filesystem::path& file() const { return file_; }

 private:
  struct Statements;
  enum class OpenResult { Ok, Corrupt, Unavailable };

  explicit SqliteBackend(std::filesystem::path file);
  OpenResult tryOpen(std::string& why);
  void close();
  /// Runs a prepared statement to completion; logs and answers false on error.
  bool run(sqlite3_stmt* st, const char* what, const std::string* key = nullptr);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> st_;
  std::map<std::string, StoreValue, std::less<>> loaded_;
  bool inTransaction_ = false;
  bool failing_ = false;  // the last write failed: repeats are not logged
};

/// Moves `file` and its -wal / -shm companions to "<file>.corrupt-<seconds>"
/// (a numeric suffix is added when that name is taken). Answers the new name
/// of the main file, or empty when it could not be moved.
std::filesystem::path moveAsideCorrupt(const std::filesystem::path& file);

}  // namespace engine
