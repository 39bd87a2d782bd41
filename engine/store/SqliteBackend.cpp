#include "engine/store/SqliteBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Type column values; stored in the file, so never renumber.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

// The value column has no declared type, so SQLite keeps the storage class that was bound, and
// readEntries() can check it against the type column. The primary key is what lets INSERT OR
// REPLACE overwrite an entry.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value)";

// Only SQLite's own verdict that the file is damaged moves it aside. Every
// other failure (a full disk, an I/O error, a lock, a read-only place) keeps
// the file where it is: it is read as far as it can be and written later.
bool isDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return true;
    default: return false;
  }
}

// Call this before closing db, since the detail comes from the connection's last error. It is
// added only when it differs from the generic text for rc.
std::string describe(sqlite3* db, int rc) {
  std::string s = sqlite3_errstr(rc);
  if (db) {
    const char* m = sqlite3_errmsg(db);
    if (m && s != m) s += std::string(": ") + m;
  }
  return s;
}

// A reason short enough for one log line.
std::string oneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  if (s.size() > 200) s = s.substr(0, 200) + "...";
  return s;
}

// A stored key, printable and short, for a log line.
std::string shownKey(std::string_view key) {
  std::string out;
  for (char c : key.substr(0, 40)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (key.size() > 40) out += "...";
  return out;
}

// Appends to the file name itself, where operator/ would add a path component: "prefs.db" and
// "-wal" give "prefs.db-wal".
std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix) {
  std::filesystem::path out = p;
  out += suffix;
  return out;
}

bool pathExists(const std::filesystem::path& p) {
  struct stat st {};
  // lstat does not follow links, so a dangling symlink still counts as a taken name.
  return ::lstat(p.c_str(), &st) == 0;
}

// "file:" URI of `p` with immutable=1: read without locks or a -shm file (the
// only way to read a WAL database in a directory that cannot be written).
std::string immutableUri(const std::filesystem::path& p) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  // Bytes are unsigned so that isalnum gets a valid argument and c >> 4 stays within the hex
  // table. A space (0x20) becomes %20; a raw '?' or '#' would end the path part of the URI.
  for (unsigned char c : std::filesystem::absolute(p).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 0xf];
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

// Must be destroyed before the connection is closed. Finalizing a null statement does nothing, so
// a partly prepared set can be destroyed too.
struct SqliteBackend::Statements {
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  ~Statements() {
    for (sqlite3_stmt* s : {put, erase, eraseAll, begin, commit, rollback}) sqlite3_finalize(s);
  }
};

std::filesystem::path moveAsideCorrupt(const std::filesystem::path& file) {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::filesystem::path target = withSuffix(file, ".corrupt-" + std::to_string(seconds));
  // Tries the plain name, then ".1" up to ".999".
  for (int n = 1; pathExists(target) && n < 1000; ++n)
    target = withSuffix(file, ".corrupt-" + std::to_string(seconds) + "." + std::to_string(n));
  // rename() would silently replace an existing file, so a name that is still taken counts as a
  // failure.
  if (pathExists(target) || ::rename(file.c_str(), target.c_str()) != 0) {
    log::error("Store: cannot move {} aside: {}", file.string(), std::strerror(errno));
    return {};
  }
  // The companions belong to the old file; left in place, SQLite would replay
  // the old log into the fresh database.
  for (const char* companion : {"-wal", "-shm"}) {
    auto from = withSuffix(file, companion);
    if (!pathExists(from)) continue;
    // A companion that cannot be renamed is deleted instead. If that fails too, it is only logged,
    // and the main file still counts as moved.
    if (::rename(from.c_str(), withSuffix(target, companion).c_str()) != 0 && ::unlink(from.c_str()) != 0)
      log::error("Store: cannot move {} aside: {}", from.string(), std::strerror(errno));
  }
  return target;
}

SqliteBackend::SqliteBackend(std::filesystem::path file, const char* vfs, WriteGate gate)
    : file_(std::move(file)), vfs_(vfs ? vfs : ""), gate_(std::move(gate)) {}

SqliteBackend::~SqliteBackend() { close(); }

// Finalizes the statements before closing their connection, and may be called repeatedly. It
// leaves loaded_ and readOnly_ alone, so callers reset those themselves.
void SqliteBackend::close() {
  st_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  inTransaction_ = false;
}

std::unique_ptr<SqliteBackend> SqliteBackend::open(const std::filesystem::path& file, const char* vfs, WriteGate gate) {
  std::unique_ptr<SqliteBackend> b(new SqliteBackend(file, vfs, std::move(gate)));
  std::string why;
  switch (b->tryOpen(why)) {
    case OpenResult::Ok: return b;
    case OpenResult::ReadOnly:
      // Why it cannot be written, not why a read that came after failed.
      b->lastError_ = file.string() + " cannot be written: " + b->readOnlyWhy_;
      return b;
    case OpenResult::Unavailable: log::error("Store: cannot open {} ({})", file.string(), why); return nullptr;
    case OpenResult::Corrupt: break;
  }
  b->close();
  const auto aside = moveAsideCorrupt(file);
  if (aside.empty()) {
    log::error("Store: {} is unreadable ({}) and stays where it is", file.string(), why);
    return nullptr;
  }
  log::error("Store: {} is unreadable ({}); moved it to {} and started a fresh store", file.string(), why,
             aside.string());
  why.clear();
  if (b->tryOpen(why) == OpenResult::Ok) return b;
  log::error("Store: cannot create a fresh {} ({})", file.string(), why);
  return nullptr;
}

SqliteBackend::OpenResult SqliteBackend::tryOpen(std::string& why, bool reopen) {
  close();
  loaded_.clear();
  readOnly_ = false;
  // Create the file ourselves so it never exists with looser permissions;
  // SQLite gives its -wal and -shm files the same mode.
  bool canWriteFile = true;
  int fd = -1;
  if (gate_ && !gate_()) {
    errno = EPERM;
    why = "another copy of the game may be writing it";
  } else {
    fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) why = std::strerror(errno);
  }
  if (fd < 0 && errno != EISDIR && errno != ELOOP) {
    // A read-only place, no room for a new file or no claim: read what is there.
    canWriteFile = false;
    fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT) {
      // Nothing stored yet, and nowhere to store it: an empty store.
      readOnly_ = true;
      readOnlyWhy_ = why;
      return OpenResult::ReadOnly;
    }
  }
  if (fd < 0) {
    why = std::strerror(errno);
    return (errno == EISDIR || errno == ELOOP) ? OpenResult::Corrupt : OpenResult::Unavailable;
  }
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (regular && canWriteFile) ::fchmod(fd, 0600);
  ::close(fd);
  if (!regular) {
    why = "not a regular file";
    return OpenResult::Corrupt;
  }
  if (canWriteFile) {
    const OpenResult r = openWritable(why, !reopen);
    if (r != OpenResult::ReadOnly) return r;
  }
  if (!reopen) return openReadOnly(why);
  readOnly_ = true;
  readOnlyWhy_ = why;
  return OpenResult::ReadOnly;
}

SqliteBackend::OpenResult SqliteBackend::openWritable(std::string& why, bool readAll) {
  // Whatever keeps the file from being written now (a lock, a read-only
  // place, a full disk, an I/O error) leaves it to be read.
  auto fail = [&](int rc) {
    why = describe(db_, rc);
    close();
    return isDamage(rc) ? OpenResult::Corrupt : OpenResult::ReadOnly;
  };

  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                           vfs_.empty() ? nullptr : vfs_.c_str());
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, static_cast<int>(lockWait_.count()));
  if (sqlite3_db_readonly(db_, "main") == 1) {
    close();
    why = "the file is read-only";
    return OpenResult::ReadOnly;
  }

  // Pragmas first: on a file that is not a database they fail with NOTADB.
  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &s, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (!mode || std::strcmp(mode, "wal") != 0)
      log::warn("Store: {} runs in journal mode {} instead of WAL", file_.string(), mode ? mode : "?");
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);

  if (const OpenResult r = readAll ? readEntries(why, false) : ensureTable(why); r != OpenResult::Ok) {
    close();
    return r;
  }

  st_ = std::make_unique<Statements>();
  const std::pair<sqlite3_stmt**, const char*> prepared[] = {
      {&st_->put, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
      {&st_->erase, "DELETE FROM prefs WHERE key = ?1"},
      {&st_->eraseAll, "DELETE FROM prefs"},
      {&st_->begin, "BEGIN IMMEDIATE"},
      {&st_->commit, "COMMIT"},
      {&st_->rollback, "ROLLBACK"},
  };
  for (auto [slot, sql] : prepared) {
    rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
    if (rc != SQLITE_OK) {
      loaded_.clear();
      return fail(rc);
    }
  }
  return OpenResult::Ok;
}

SqliteBackend::OpenResult SqliteBackend::openReadOnly(std::string& why) {
  readOnlyWhy_ = why;
  const char* vfs = vfs_.empty() ? nullptr : vfs_.c_str();
  // A plain read-only connection reads a pending write-ahead log; in a
  // directory that cannot be written it fails for want of a -shm file, and
  // only the main file can be read.
  for (bool immutable : {false, true}) {
    const std::string name = immutable ? immutableUri(file_) : file_.string();
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0);
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, vfs);
    OpenResult r = OpenResult::Unavailable;
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db_, 1);
      sqlite3_busy_timeout(db_, static_cast<int>(lockWait_.count()));
      r = readEntries(why, true);
    } else {
      why = describe(db_, rc);
      r = isDamage(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    }
    if (r == OpenResult::Ok) {
      struct stat wal {};
      if (immutable && ::stat(withSuffix(file_, "-wal").c_str(), &wal) == 0 && wal.st_size > 0)
        log::warn(
            "Store: {} is read without its write-ahead log; the last changes before it became read-only "
            "are not shown",
            file_.string());
      readOnly_ = true;
      return OpenResult::ReadOnly;
    }
    close();
    // Damage is final; anything else may still let the immutable reading through.
    if (r == OpenResult::Corrupt) return r;
  }
  return OpenResult::Unavailable;
}

SqliteBackend::OpenResult SqliteBackend::checkTable(std::string& why, bool create, Table& table) {
  table = {};
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &s, nullptr);
  std::vector<std::string> columns;
  std::vector<std::string> keyColumns;  // the primary key's columns
  while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    columns.emplace_back(name ? name : "");
    if (sqlite3_column_int(s, 5) > 0) keyColumns.push_back(columns.back());
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) {
    why = describe(db_, rc);
    return isDamage(rc) ? OpenResult::Corrupt : OpenResult::ReadOnly;
  }
  if (columns.empty()) {
    // No table yet: a new store, or one that cannot hold entries here.
    if (!create) return OpenResult::Ok;
    rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      why = describe(db_, rc);
      return isDamage(rc) ? OpenResult::Corrupt : OpenResult::ReadOnly;
    }
    table = {true, true};
    return OpenResult::Ok;
  }
  for (const char* want : {"key", "type", "value"})
    if (std::find(columns.begin(), columns.end(), want) == columns.end()) {
      std::string have;
      for (const auto& c : columns) have += (have.empty() ? "" : ", ") + c;
      why = oneLine("the prefs table has the columns " + have + ", not key, type and value");
      return OpenResult::Corrupt;
    }
  table.present = true;
  // Without the key as its primary key, every write adds a row instead of
  // replacing one, and the next start may read an old one.
  table.keyed = keyColumns == std::vector<std::string>{"key"};
  if (table.keyed || !create) return OpenResult::Ok;
  return rebuildTable(why, table);
}

SqliteBackend::OpenResult SqliteBackend::rebuildTable(std::string& why, Table& table) {
  // The latest row of each key wins (rows are added in the order written).
  static constexpr const char* kRebuild =
      "BEGIN IMMEDIATE;"
      "DROP TABLE IF EXISTS prefs_rebuilt;"
      "CREATE TABLE prefs_rebuilt ("
      " key TEXT PRIMARY KEY NOT NULL,"
      " type INTEGER NOT NULL,"
      " value);"
      "INSERT OR REPLACE INTO prefs_rebuilt (key, type, value)"
      " SELECT key, type, value FROM prefs WHERE key IS NOT NULL AND type IS NOT NULL ORDER BY rowid;"
      "DROP TABLE prefs;"
      "ALTER TABLE prefs_rebuilt RENAME TO prefs;"
      "COMMIT;";
  const auto count = [&](const char* sql) {
    sqlite3_stmt* s = nullptr;
    long long n = -1;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return n;
  };
  const long long rows = count("SELECT count(*) FROM prefs");
  const int rc = sqlite3_exec(db_, kRebuild, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = describe(db_, rc);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // A place that cannot be written now is read as it is and rebuilt later.
    if (!isDamage(rc) && (rc & 0xff) != SQLITE_ERROR) {
      why = reason;
      return OpenResult::ReadOnly;
    }
    why = oneLine("the prefs table has no primary key on its keys and cannot be rebuilt: " + reason);
    return OpenResult::Corrupt;
  }
  const long long kept = count("SELECT count(*) FROM prefs");
  log::warn("Store: {} held its entries without a primary key; rebuilt the table ({} rows, {} entries kept)",
            file_.string(), rows, kept);
  table.keyed = true;
  return OpenResult::Ok;
}

SqliteBackend::OpenResult SqliteBackend::ensureTable(std::string& why) {
  Table table;
  return checkTable(why, true, table);
}

SqliteBackend::OpenResult SqliteBackend::readEntries(std::string& why, bool readOnly) {
  auto fail = [&](int rc) {
    why = describe(db_, rc);
    return isDamage(rc) ? OpenResult::Corrupt : OpenResult::ReadOnly;
  };
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &s, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0) {
      why = oneLine(std::string("quick check: ") + (verdict ? verdict : "no answer"));
      sqlite3_finalize(s);
      return OpenResult::Corrupt;
    }
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_OK) return fail(rc);

  Table table;
  if (const OpenResult r = checkTable(why, !readOnly, table); r != OpenResult::Ok) return r;
  if (!table.present) return OpenResult::Ok;  // nothing can create the table here: no entries

  // Read every entry now, so an unreadable table is found while it can still
  // be moved aside. A table that could not be rebuilt here may hold a key
  // more than once: the latest row wins.
  rc = sqlite3_prepare_v2(
      db_, table.keyed ? "SELECT key, type, value FROM prefs" : "SELECT key, type, value FROM prefs ORDER BY rowid", -1,
      &s, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // One line per kind of unusable row, with the count and the first example.
  struct Unusable {
    long long count = 0;
    std::string first;
  };
  std::map<std::string, Unusable> unusable;
  auto skip = [&](const char* kind, std::string example) {
    Unusable& u = unusable[kind];
    if (u.count++ == 0) u.first = std::move(example);
  };
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (!k) {
      skip("no key", "a row with a null key");
      continue;
    }
    std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    const int type = sqlite3_column_int(s, 1);
    const int storage = sqlite3_column_type(s, 2);
    if (type == static_cast<int>(ValueType::Int) && storage == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        loaded_.insert_or_assign(std::move(key), static_cast<int>(v));
        continue;
      }
      skip("a whole number out of range", shownKey(key) + " = " + std::to_string(v));
      continue;
    } else if (type == static_cast<int>(ValueType::Float) &&
               (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL)) {
      // SQLite keeps NaN as NULL.
      const float v = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                             : static_cast<float>(sqlite3_column_double(s, 2));
      loaded_.insert_or_assign(std::move(key), v);
      continue;
    } else if (type == static_cast<int>(ValueType::String) && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 2));
      loaded_.insert_or_assign(std::move(key),
                               std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2))));
      continue;
    }
    skip("a value that does not fit its type", shownKey(key) + " (type " + std::to_string(type) + ")");
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) {
    loaded_.clear();
    return fail(rc);
  }
  for (const auto& [kind, u] : unusable)
    log::warn("Store: {} rows in {} have {} and are ignored (the first: {})", u.count, file_.string(), kind, u.first);
  return OpenResult::Ok;
}

bool SqliteBackend::becomeWritable() {
  // Cheap checks first: this runs for every retry while the place is read-only.
  const auto dir = file_.parent_path();
  if (::access(dir.empty() ? "." : dir.c_str(), W_OK) != 0) return false;
  if (::access(file_.c_str(), W_OK) != 0 && errno != ENOENT) return false;
  // The store's cache holds every value: only a connection for writing helps.
  std::string why;
  const OpenResult r = tryOpen(why, true);
  loaded_.clear();
  if (r == OpenResult::Ok) {
    log::info("Store: {} can be written again", file_.string());
    return true;
  }
  close();
  readOnly_ = true;
  if (!why.empty()) readOnlyWhy_ = why;
  return false;
}

bool SqliteBackend::ensureWritable() {
  if (!readOnly_ || becomeWritable()) return true;
  lastError_ = file_.string() + " cannot be written: " + readOnlyWhy_;
  return false;
}

bool SqliteBackend::run(sqlite3_stmt* st, const char* what) {
  const int rc = sqlite3_step(st);
  // Reset even after an error, so the statement can run again. Clearing the bindings drops the
  // pointers into the caller's strings.
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  if (rc == SQLITE_DONE) return true;
  lastError_ = file_.string() + ": cannot " + what + ": " + describe(db_, rc);
  return false;
}

// Leaves loaded_ empty, so a second call gives an empty map.
std::map<std::string, StoreValue, std::less<>> SqliteBackend::loadAll() { return std::exchange(loaded_, {}); }

bool SqliteBackend::put(const std::string& key, const StoreValue& value) {
  if (!ensureWritable()) return false;
  sqlite3_stmt* s = st_->put;
  sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (auto* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(s, 2, static_cast<int>(ValueType::Int));
    sqlite3_bind_int(s, 3, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(s, 2, static_cast<int>(ValueType::Float));
    if (std::isnan(*f))
      sqlite3_bind_null(s, 3);
    else
      sqlite3_bind_double(s, 3, static_cast<double>(*f));
  } else {
    const auto& str = std::get<std::string>(value);
    sqlite3_bind_int(s, 2, static_cast<int>(ValueType::String));
    sqlite3_bind_text64(s, 3, str.data(), str.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  return run(s, "write");
}

bool SqliteBackend::erase(const std::string& key) {
  if (!ensureWritable()) return false;
  sqlite3_bind_text64(st_->erase, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  return run(st_->erase, "delete");
}

bool SqliteBackend::eraseAll() { return ensureWritable() && run(st_->eraseAll, "delete every entry"); }

bool SqliteBackend::begin() {
  assert(!inTransaction_ && "store transactions do not nest");
  inTransaction_ = ensureWritable() && run(st_->begin, "begin a transaction");
  return inTransaction_;
}

bool SqliteBackend::commit() {
  if (!inTransaction_) return false;
  // Cleared before the attempt, so the transaction is over for this class whether the commit
  // succeeds or not.
  inTransaction_ = false;
  if (run(st_->commit, "commit a transaction")) return true;
  // Autocommit off means the failed COMMIT left the transaction open, and the next BEGIN would
  // fail inside it.
  if (!sqlite3_get_autocommit(db_)) {
    // A failing rollback would overwrite lastError_; the caller should see why the commit failed.
    const std::string why = lastError_;
    run(st_->rollback, "roll back a failed commit");
    lastError_ = why;
  }
  return false;
}

bool SqliteBackend::rollback() {
  if (!inTransaction_) return false;
  inTransaction_ = false;
  // SQLite may have undone the unit itself after a failed write.
  if (sqlite3_get_autocommit(db_)) return true;
  return run(st_->rollback, "roll back a transaction");
}

void SqliteBackend::setLockWait(std::chrono::milliseconds wait) {
  // Remembered as well as applied, because each reopening makes a new connection that needs the
  // timeout set again.
  lockWait_ = wait;
  if (db_) sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
}

void SqliteBackend::flush() {
  if (!db_ || readOnly_ || inTransaction_) return;
  // TRUNCATE also cuts the log file to zero bytes. When another connection is in the way,
  // committed entries simply stay in the log, hence only a debug line for BUSY.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc == SQLITE_BUSY)
    log::debug("Store: {} is in use elsewhere; checkpoint skipped", file_.string());
  else if (rc != SQLITE_OK)
    log::warn("Store: cannot checkpoint {}: {}", file_.string(), describe(db_, rc));
}

}  // namespace engine
