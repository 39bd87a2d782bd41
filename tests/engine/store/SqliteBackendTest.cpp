/*
 * Drives a key-value store kept in an SQLite file through damaged files, killed processes, foreign
 * locks, full disks and read-only folders, and checks what survives. The store's own answers are
 * compared with the raw rows seen through a separate SQLite connection and with the captured log.
 * The failure tests follow one script: block writing, make writes that must answer false, see the
 * values still served from memory, remove the cause, retry, then read the file. Tests that judge
 * log messages start the capture before the open, because the open itself writes some of them.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/core/Log.h"
#include "engine/files/DirectoryLock.h"
#include "engine/files/Paths.h"
#include "engine/store/GameStore.h"
#include "engine/store/SqliteBackend.h"
#include "engine/testing/FrameDriver.h"
#include "tests/support/FaultyVfs.h"
#include "tests/support/ReadOnlyChild.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::SqliteBackend;
using engine::Store;

namespace {

// Gives null when the backend cannot be opened, so callers check before use. The returned store
// owns its backend; the tests close a store by letting this pointer go out of scope or resetting
// it, and then look at the file from outside.
std::unique_ptr<Store> openStore(const fs::path& file) {
  auto b = SqliteBackend::open(file);
  if (!b) return nullptr;
  return std::make_unique<Store>(std::move(b));
}

// Finds what was moved aside by its name prefix, since the rest of the name differs from copy to
// copy; rfind with position 0 is a starts-with test. Directories count as well as files, and the
// order of the result is unspecified.
std::vector<fs::path> corruptCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) out.push_back(e.path());
  return out;
}

// Runs SQL on the file through a connection of its own.
std::vector<std::string> query(const fs::path& file, const char* sql) {
  // SQLITE_OPEN_CREATE lets a test build a database from nothing with its first statement. A
  // failed open or prepare gives the same empty list as a query without rows, so an empty result
  // alone does not prove that the SQL ran.
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    // Prepare compiles just the first statement of the text, so pass one statement per call. An
    // INSERT or CREATE gives no rows but still runs in the first step.
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) {
        // SQL NULL arrives as a null pointer, which a std::string must not be built from.
        const auto* t = sqlite3_column_text(st, 0);
        rows.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
      }
    // The statement has to be finalized before the close, since sqlite3_close refuses a connection
    // that still has one. Finalizing a null statement does nothing.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

// A real database with enough rows to span many pages, checkpointed so the
// rows sit in the main file.
void writeBigStore(const fs::path& file) {
  // 200 values of 1000 bytes make about 200,000 bytes, or some 49 pages of 4096. Cutting the file
  // to a third or overwriting one page therefore hits real content. A failed ASSERT here leaves
  // just this helper, not the calling test.
  auto s = openStore(file);
  ASSERT_TRUE(s);
  for (int i = 0; i < 200; ++i) s->setString("key" + std::to_string(i), std::string(1000, char('a' + i % 26)));
  s->flush();
}

}  // namespace

// SIGKILL runs no destructors and no flush, so whatever the parent reads back must have been
// committed by the write calls themselves.
TEST(SqliteStore, EveryCommittedWriteSurvivesAKilledProcess) {
  qmtest::TempDir tmp;
  const fs::path file = tmp.path() / "prefs.db";
  {
    // This store is closed before the fork because an SQLite connection must not be carried into a
    // child process. The child opens its own.
    auto s = openStore(file);
    ASSERT_TRUE(s);
    s->setInt("kept", 1);
    s->setInt("gone", 1);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No gtest assertions here: the child reports only through the file.
    auto s = openStore(file);
    // Exit codes 3 and 4 differ from death by SIGKILL, so the parent can tell a failed open or a
    // kill that did not work from the expected end.
    if (!s) ::_exit(3);
    for (int i = 0; i < 300; ++i) s->setInt("n" + std::to_string(i), i);
    s->setString("text", "it's; fine");
    s->setFloat("f", 0.25f);
    s->deleteKey("gone");
    {
      Store::Transaction t(*s);
      s->setInt("txA", 2);
      s->setString("txB", "b");
      t.commit();
    }
    // This transaction is still open when the process dies, so both writes must vanish:
    // "uncommitted" never appears and "kept" goes back from 99 to 1.
    Store::Transaction open(*s);
    s->setInt("uncommitted", 9);
    s->setInt("kept", 99);
    ::kill(::getpid(), SIGKILL);
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Without this check a child that stopped early would show up as lost data further down and hide
  // the real cause.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  auto s = openStore(file);
  ASSERT_TRUE(s);
  // ASSERT stops at the first missing key instead of printing up to 300 failures.
  for (int i = 0; i < 300; ++i) ASSERT_EQ(s->getInt("n" + std::to_string(i), -1), i) << i;
  EXPECT_EQ(s->getString("text"), "it's; fine");
  EXPECT_EQ(s->getFloat("f"), 0.25f);
  EXPECT_FALSE(s->hasKey("gone"));
  EXPECT_EQ(s->getInt("txA"), 2);
  EXPECT_EQ(s->getString("txB"), "b");
  EXPECT_FALSE(s->hasKey("uncommitted"));
  EXPECT_EQ(s->getInt("kept"), 1);
}

// Each case builds one kind of unusable file at the store's path; the shared body then expects the
// same outcome for all of them: an empty, working store and one copy moved aside.
TEST(SqliteStore, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"garbage bytes",
       [](const fs::path& f) {
         std::string junk;
         // The bytes follow a fixed formula, 0x00, 0xef, 0xde and so on, so a failure can be
         // repeated with the same content.
         for (int i = 0; i < 8192; ++i) junk += char((i * 7919) & 0xff);
         std::ofstream(f, std::ios::binary) << junk;
       }},
      {"text file", [](const fs::path& f) { std::ofstream(f) << "{\"coins\": 100}\n"; }},
      {"header then garbage",
       [](const fs::path& f) {
         // The length of 16 keeps the NUL that ends the SQLite header; building the string from
         // the literal alone would stop before it. 16 + 4080 bytes make one 4096-byte block with a
         // valid signature and nothing usable after it.
         std::ofstream(f, std::ios::binary) << std::string("SQLite format 3\0", 16) << std::string(4080, '\xee');
       }},
      {"truncated database",
       [](const fs::path& f) {
         writeBigStore(f);
         // With a leftover write-ahead log SQLite could restore pages from it, so both side files
         // go before the main file is cut.
         fs::remove(fs::path(f.string() + "-wal"));
         fs::remove(fs::path(f.string() + "-shm"));
         fs::resize_file(f, fs::file_size(f) / 3);
       }},
      {"overwritten page",
       [](const fs::path& f) {
         writeBigStore(f);
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         // Offset 12288 lies well inside the roughly 200 KB file and leaves its header intact, so
         // the damage is not visible from the first bytes.
         io.seekp(4096 * 3);
         io << std::string(4096, '\x5a');
       }},
      {"table of another shape", [](const fs::path& f) { query(f, "CREATE TABLE prefs (something_else INTEGER)"); }},
      {"directory in the way", [](const fs::path& f) { fs::create_directory(f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::TempDir tmp;
    const fs::path file = tmp.path() / "prefs.db";
    c.make(file);
    engine::log::Capture cap;
    {
      auto s = openStore(file);
      ASSERT_TRUE(s);
      // Nothing may be read from the damaged file, not even rows that happen to be intact.
      EXPECT_TRUE(s->keys().empty());
      s->setInt("fresh", 7);
    }
    EXPECT_TRUE(cap.contains("prefs.db is unreadable")) << c.name;
    EXPECT_TRUE(cap.contains("moved it to")) << c.name;
    // Exactly one copy: the second open below must find the fresh store good and move nothing.
    EXPECT_EQ(corruptCopies(tmp.path()).size(), 1u);
    // Reopening proves that the replacement is a real file at the original path and not a store
    // held in memory.
    auto again = openStore(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getInt("fresh"), 7);
    EXPECT_EQ(qmtest::modeOf(file), 0600u);
  }
}

TEST(SqliteStore, ATableNotKeyedByItsKeysIsRebuiltAndKeepsTheLatestValues) {
  // Without the key as primary key every write adds a row, and the next
  // start read the oldest one: every change was lost on restart.
  const char* shapes[] = {
      "CREATE TABLE prefs (key TEXT, type INTEGER, value)",
      "CREATE TABLE prefs (id INTEGER PRIMARY KEY, key TEXT, type INTEGER, value)",
      "CREATE TABLE prefs (key TEXT, type INTEGER, value, PRIMARY KEY (key, type))",
  };
  // All three shapes accept several rows for one key. The last does so because its primary key is
  // the pair, so ('coins', 2) and ('coins', 0) can stand side by side.
  for (const char* shape : shapes) {
    SCOPED_TRACE(shape);
    qmtest::TempDir tmp;
    const fs::path file = tmp.path() / "prefs.db";
    query(file, shape);
    // The older row goes in first and has another type, so a store that picked the oldest row
    // would not answer 100 for getInt below.
    query(file, "INSERT INTO prefs (key, type, value) VALUES ('coins', 2, 'an older row')");
    query(file, "INSERT INTO prefs (key, type, value) VALUES ('coins', 0, 100)");
    query(file, "INSERT INTO prefs (key, type, value) VALUES ('name', 2, 'Ada')");
    engine::log::Capture cap;
    {
      auto s = openStore(file);
      ASSERT_TRUE(s);
      EXPECT_EQ(s->getInt("coins"), 100) << "the latest row";
      s->setInt("coins", 90);
    }
    auto again = openStore(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getInt("coins"), 90) << "the change survives a restart";
    EXPECT_EQ(again->getString("name"), "Ada");
    // Three coins values have been written by now, two by hand and one through the store, and a
    // single row may remain.
    EXPECT_EQ(query(file, "SELECT count(*) FROM prefs WHERE key = 'coins'"), std::vector<std::string>{"1"});
    // The capture spans both opens, so a count of 1 also shows that the second open found nothing
    // left to rebuild.
    EXPECT_EQ(cap.count("rebuilt the table"), 1) << "one line, at the first open";
    EXPECT_TRUE(corruptCopies(tmp.path()).empty()) << "repaired, not moved aside";
  }
}

TEST(SqliteStore, UnusableRowsAreIgnoredWithOneLinePerKind) {
  qmtest::TempDir tmp;
  const fs::path file = tmp.path() / "prefs.db";
  {
    auto s = openStore(file);
    ASSERT_TRUE(s);
    s->setInt("coins", 5);
  }
  // Counts i from 0 to 2999 and makes 1000 rows of each sort: "text" keys hold words under the
  // number type 0, "big" keys hold 1000000000000, far beyond a 32-bit int, and "odd" keys carry
  // the unknown type 7.
  query(file,
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
        "INSERT INTO prefs (key, type, value) SELECT "
        " CASE i % 3 WHEN 0 THEN 'text' || i WHEN 1 THEN 'big' || i ELSE 'odd' || i END,"
        " CASE i % 3 WHEN 2 THEN 7 ELSE 0 END,"
        " CASE i % 3 WHEN 0 THEN 'not a number' WHEN 1 THEN 1000000000000 ELSE 1 END FROM n");
  engine::log::Capture cap;
  auto s = openStore(file);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getInt("coins"), 5) << "the usable rows are read";
  EXPECT_EQ(s->keys(), std::vector<std::string>{"coins"});
  EXPECT_EQ(cap.lines().size(), 2u) << "one line per kind, not one per row";
  // 1000 text rows and 1000 odd rows share this message, hence 2000. Row i = 0 comes first, so the
  // example it names is text0; for the range message below it is big1, from i = 1.
  EXPECT_TRUE(cap.contains("2000 rows in " + file.string() +
                           " have a value that does not fit its type and are ignored (the first: text0 (type 0))"))
      << "text where a number belongs and an unknown type are one kind";
  EXPECT_TRUE(cap.contains("1000 rows in " + file.string() +
                           " have a whole number out of range and are ignored (the first: big1 = 1000000000000)"));
}

TEST(SqliteStore, MovedAsideFileKeepsItsBytesAndNamesDoNotCollide) {
  qmtest::TempDir tmp;
  const fs::path file = tmp.path() / "prefs.db";
  // The rounds follow one another without a pause, so three copies have to get different names
  // within a very short time. A repeated name would cost an earlier copy.
  for (int round = 0; round < 3; ++round) {
    std::ofstream(file, std::ios::binary) << "not a database " << round;
    engine::log::Capture cap;
    // The store is a temporary and is closed at the end of this statement, before the next round
    // writes its own bytes over the file.
    ASSERT_TRUE(openStore(file));
  }
  auto copies = corruptCopies(tmp.path());
  ASSERT_EQ(copies.size(), 3u);
  // A set, because the directory gives the copies in no fixed order. Comparing contents proves
  // that each copy still holds its own round's bytes.
  std::set<std::string> contents;
  for (auto& c : copies) contents.insert(engine::files::readFile(c).value_or(""));
  EXPECT_EQ(contents, (std::set<std::string>{"not a database 0", "not a database 1", "not a database 2"}));
}

TEST(SqliteStore, EmptyFileIsANewStoreNotACorruptOne) {
  qmtest::TempDir tmp;
  const fs::path file = tmp.path() / "prefs.db";
  // Creates a file of zero bytes, which SQLite itself takes for a new, empty database.
  std::ofstream{file};
  engine::log::Capture cap;
  auto s = openStore(file);
  ASSERT_TRUE(s);
  EXPECT_FALSE(cap.contains("unreadable"));
  EXPECT_TRUE(corruptCopies(tmp.path()).empty());
}

TEST(SqliteStore, SqlTextInKeysAndValuesIsJustData) {
  const std::vector<std::string> nasty = {
      "'; DROP TABLE prefs; --",
      "Robert'); DELETE FROM prefs; --",
      "x' OR '1'='1",
      "\"quoted\"",
      "a;b;c",
      "?1",
      ":key",
      "CREATE TABLE evil (x); ATTACH DATABASE '/tmp/evil.db' AS evil;",
      "back\\slash",
      "%_*",
  };
  qmtest::TempDir tmp;
  const fs::path file = tmp.path() / "prefs.db";
  {
    auto s = openStore(file);
    ASSERT_TRUE(s);
    for (const auto& k : nasty) s->setString(k, k + " value");
    // If the key were pasted into the SQL text, its condition would be true for each row and the
    // whole table would go. No such key exists, so nothing may be deleted.
    s->deleteKey("' OR 1=1 --");  // must not delete everything
  }
  auto s = openStore(file);
  ASSERT_TRUE(s);
  for (const auto& k : nasty) EXPECT_EQ(s->getString(k), k + " value") << k;
  EXPECT_EQ(s->keys().size(), nasty.size());
  // The store is closed before the file is inspected through another connection.
  s.reset();
  // One table named prefs means that neither the DROP nor the CREATE among the keys was run as
  // SQL.
  EXPECT_EQ(query(file, "SELECT name FROM sqlite_master WHERE type = 'table'"), std::vector<std::string>{"prefs"});
  EXPECT_FALSE(fs::exists("/tmp/evil.db"));
}

TEST(SqliteStore, FilesAreOwnerOnly) {
  qmtest::DataDirOverride data;
  {
    auto store = engine::openGameStoreBackend();
    ASSERT_TRUE(store);
    Store s(std::move(store));
    s.setInt("a", 1);  // creates the -wal file
    EXPECT_EQ(qmtest::modeOf(data.dir()), 0700u);
    EXPECT_EQ(qmtest::modeOf(data.dir() / "prefs.db"), 0600u);
    EXPECT_EQ(qmtest::modeOf(data.dir() / "prefs.db-wal"), 0600u);
  }
  // A file left readable by others is tightened when opened.
  ::chmod((data.dir() / "prefs.db").c_str(), 0644);
  // The backend is opened and dropped at once: opening alone must restore the mode, without any
  // write.
  ASSERT_TRUE(engine::openGameStoreBackend());
  EXPECT_EQ(qmtest::modeOf(data.dir() / "prefs.db"), 0600u);
}

TEST(GameStore, InstalledStoreIsThePrefsServiceAndIsFlushedAtQuit) {
  qmtest::DataDirOverride data;
  const fs::path wal = data.dir() / "prefs.db-wal";
  {
    engine::testing::TestRuntime t;
    engine::installGameStore(t.runtime);
    engine::prefs().setInt("coins", 120);
    t.driver.step();
    // The value is still in the write-ahead log here, which is what makes the checkpoint at
    // shutdown visible.
    EXPECT_GT(fs::file_size(wal), 0u);
    t.runtime.shutdown();
    // file_size throws on a missing file, so the log must have been emptied in place and not
    // deleted.
    EXPECT_EQ(fs::file_size(wal), 0u);  // checkpointed into prefs.db
  }
  // A second runtime starts without the first one's memory, so 120 can come from the file alone.
  engine::testing::TestRuntime t;
  engine::installGameStore(t.runtime);
  EXPECT_EQ(engine::prefs().getInt("coins"), 120);
}

TEST(GameStore, UnusableDataDirFallsBackToMemory) {
  qmtest::TempDir tmp;
  std::ofstream(tmp.path() / "file") << "x";
  // The path leads through a regular file, so no directory can be created there, whatever the
  // user's permissions. The variable has to be set before the install, which is when the directory
  // is looked up.
  const std::string bad = (tmp.path() / "file" / "data").string();
  ::setenv("QM_DATA_DIR", bad.c_str(), 1);
  engine::log::Capture cap;
  engine::testing::TestRuntime t;
  Store& s = engine::installGameStore(t.runtime);
  ::unsetenv("QM_DATA_DIR");
  s.setInt("coins", 5);
  EXPECT_EQ(engine::prefs().getInt("coins"), 5);
  EXPECT_TRUE(cap.contains("kept in memory"));
}

// ---- a store that cannot write: the lock, a full disk, a read-only place ----

namespace {

// Counts the store's outage signals.
struct Outage {
  // Signals sent before the Outage is built are not counted. That is why tests that find the
  // trouble at the open expect failed to stay 0.
  int failed = 0, resumed = 0;
  std::string reason;
  // The handlers hold a pointer to this object, so it must stay where it was built. Declare it
  // after the store, so that the connections end before the store does.
  engine::ScopedConnection onFailed, onResumed;
  explicit Outage(Store& s)
      : onFailed(s.savingFailed.connect([this](const std::string& why) {
          ++failed;
          reason = why;
        })),
        onResumed(s.savingResumed.connect([this] { ++resumed; })) {}
};

// The key is pasted into the SQL unescaped, so pass plain names. "<absent>" keeps a missing row
// apart from an empty value; a query that fails gives it too.
std::string storedValue(const fs::path& file, const char* key) {
  const std::string sql = std::string("SELECT value FROM prefs WHERE key = '") + key + "'";
  auto rows = query(file, sql.c_str());
  return rows.empty() ? "<absent>" : rows.front();
}

// The writes every failure test makes while the store cannot write: a plain
// write, a delete and a transaction. Each must answer false.
void writeWhileFailing(Store& s) {
  // Needs "gone" to be present in the store, because deleting an absent key is no failure and
  // answers true.
  EXPECT_FALSE(s.setInt("coins", 90));
  EXPECT_FALSE(s.deleteKey("gone"));
  // The setters' answers inside the transaction are not checked; the commit speaks for both
  // writes.
  Store::Transaction t(s);
  s.setInt("level_stars_1", 3);
  s.setString("name", "Ada");
  EXPECT_FALSE(t.commit());
}

// Must match the values in writeWhileFailing(): reads show the new state although none of it has
// reached the file.
void expectKeptInMemory(const Store& s) {
  EXPECT_FALSE(s.saving());
  EXPECT_EQ(s.getInt("coins"), 90);
  EXPECT_FALSE(s.hasKey("gone"));
  EXPECT_EQ(s.getInt("level_stars_1"), 3);
  EXPECT_EQ(s.getString("name"), "Ada");
}

// Reads through a separate connection, so it sees what was committed and not what the store
// remembers. Call it after a successful retry.
void expectOnDisk(const fs::path& file) {
  EXPECT_EQ(storedValue(file, "coins"), "90");
  EXPECT_EQ(storedValue(file, "gone"), "<absent>");
  EXPECT_EQ(storedValue(file, "level_stars_1"), "3");
  EXPECT_EQ(storedValue(file, "name"), "Ada");
}

// Closes the store before returning, so the file is free for whatever the test does next.
void seed(const fs::path& file) {
  auto s = openStore(file);
  ASSERT_TRUE(s);
  s->setInt("coins", 100);
  s->setInt("gone", 1);
}

}  // namespace

TEST(StoreFailures, ASecondConnectionHoldingTheLock) {
  struct Case {
    const char* name;
    const char* lockSql;
    // Chooses whether the other connection locks before the store opens or once it is already in
    // use.
    bool beforeOpen;
  } cases[] = {
      {"a write lock taken while the game plays", "BEGIN IMMEDIATE", false},
      {"an exclusive lock held since before the game started",
       "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('other', 0, 1)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::TempDir tmp;
    const fs::path file = tmp.path() / "prefs.db";
    seed(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    auto lock = [&] { ASSERT_EQ(sqlite3_exec(other, c.lockSql, nullptr, nullptr, nullptr), SQLITE_OK); };
    if (c.beforeOpen) lock();
    engine::log::Capture cap;
    auto s = openStore(file);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getInt("coins"), 100) << "the stored settings are read";
    Outage outage(*s);
    if (!c.beforeOpen) lock();

    // A lock taken later goes unnoticed until a write is tried, so saving() is still true in that
    // case.
    EXPECT_EQ(s->saving(), !c.beforeOpen) << "a lock found at the open is told at once";
    writeWhileFailing(*s);
    expectKeptInMemory(*s);
    // With an early lock the outage began before the Outage was connected, hence 0. With a late
    // one, three failed writes belong to one outage and signal once.
    EXPECT_EQ(outage.failed, c.beforeOpen ? 0 : 1);
    EXPECT_TRUE(cap.contains("database is locked"));
    EXPECT_EQ(cap.count("Store: cannot save"), 1);
    EXPECT_FALSE(s->retry());

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    // The rollback drops the other connection's row, but in exclusive locking mode SQLite keeps
    // the file lock after a transaction ends. The close is what lets go of it.
    sqlite3_close(other);
    // The refused writes left no trace, so the values found after the retry come from the retry.
    EXPECT_EQ(storedValue(file, "coins"), "100");
    EXPECT_TRUE(s->retry());
    EXPECT_TRUE(s->saving());
    EXPECT_EQ(outage.resumed, 1);
    expectOnDisk(file);
  }
}

TEST(StoreFailures, AFullDisk) {
  qmtest::FaultyVfs vfs;  // outlives the store
  qmtest::TempDir tmp;
  const fs::path file = tmp.path() / "prefs.db";
  seed(file);
  // Opening through the named VFS sends the file access through the fault switch, while seed()
  // used the normal one and the disk had room.
  auto backend = SqliteBackend::open(file, qmtest::FaultyVfs::kName);
  ASSERT_TRUE(backend);
  Store s(std::move(backend));
  Outage outage(s);

  vfs.diskFull = true;
  writeWhileFailing(s);
  expectKeptInMemory(s);
  // Proves that the writes failed at the simulated disk and not for some other reason.
  EXPECT_GT(vfs.refusedWrites, 0);
  EXPECT_EQ(outage.failed, 1);
  EXPECT_NE(outage.reason.find("full"), std::string::npos) << outage.reason;
  EXPECT_FALSE(s.retry());

  vfs.diskFull = false;
  EXPECT_TRUE(s.retry());
  EXPECT_EQ(outage.resumed, 1);
  expectOnDisk(file);
}

TEST(StoreFailures, AFullDiskAtStartKeepsTheFileAndWritesOnceThereIsRoom) {
  // No room to make the -shm index or to write: SQLite answers I/O errors,
  // which say nothing about the file itself.
  struct Case {
    const char* name;
    bool seeded;
  } cases[] = {{"a healthy file", true}, {"nothing saved yet", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::FaultyVfs vfs;  // outlives the store
    qmtest::TempDir tmp;
    const fs::path file = tmp.path() / "prefs.db";
    if (c.seeded) seed(file);
    // A failed read counts as empty, so in the unseeded case the later comparison holds whether
    // the file is missing or has zero bytes.
    const auto bytesBefore = engine::files::readFile(file).value_or("");
    // Set before the open, so the store never has a moment in which it could write.
    vfs.diskFull = true;
    engine::log::Capture cap;
    auto backend = SqliteBackend::open(file, qmtest::FaultyVfs::kName);
    ASSERT_TRUE(backend) << "a store on the file, not in memory";
    EXPECT_TRUE(backend->readOnly());
    Store s(std::move(backend));
    EXPECT_EQ(s.getInt("coins"), c.seeded ? 100 : 0) << "the stored values are read";
    EXPECT_EQ(s.hasKey("gone"), c.seeded);
    EXPECT_TRUE(corruptCopies(tmp.path()).empty()) << "nothing is moved aside";
    EXPECT_FALSE(cap.contains("unreadable"));
    EXPECT_EQ(engine::files::readFile(file).value_or(""), bytesBefore) << "the file is left as it was";
    EXPECT_FALSE(s.saving()) << "the player is told at once";
    EXPECT_EQ(cap.count("Store: cannot save"), 1);

    Outage outage(s);
    EXPECT_FALSE(s.setInt("coins", 90));
    EXPECT_EQ(s.deleteKey("gone"), !c.seeded);  // nothing to delete is no failure
    {
      Store::Transaction t(s);
      s.setInt("level_stars_1", 3);
      s.setString("name", "Ada");
      EXPECT_FALSE(t.commit());
    }
    expectKeptInMemory(s);
    EXPECT_FALSE(s.retry());
    // The Outage was connected after the open, and the failed writes since then continue the same
    // outage, so they send no new signal.
    EXPECT_EQ(outage.failed, 0) << "told once, at the open";

    vfs.diskFull = false;
    EXPECT_TRUE(s.retry());
    EXPECT_TRUE(s.saving());
    EXPECT_EQ(outage.resumed, 1);
    expectOnDisk(file);
    // The capture has run since before the open; three failed writes and a failed retry added no
    // further line.
    EXPECT_EQ(cap.count("Store: cannot save"), 1);
  }
}

TEST(StoreFailures, AReadOnlyDirectory) {
  struct Case {
    const char* name;
    bool seeded;      // a store was saved there before
    bool pendingLog;  // the last run was killed: its changes are still in the -wal file
  } cases[] = {
      {"closed cleanly", true, false},
      {"left with a write-ahead log", true, true},
      {"nothing saved yet", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qmtest::TempDir tmp;
    const fs::path dir = tmp.path() / "data";
    const fs::path file = dir / "prefs.db";
    fs::create_directory(dir);
    if (c.seeded) seed(file);
    if (c.pendingLog) {
      // The child dies before it can close its store, so its change stays in the write-ahead log.
      // A clean close would move it into the main file.
      const pid_t child = ::fork();
      if (child == 0) {
        auto s = openStore(file);
        if (s) s->setInt("coins", 120);
        ::kill(::getpid(), SIGKILL);
      }
      ::waitpid(child, nullptr, 0);
      // Without a log on disk this case would silently repeat the first one.
      ASSERT_GT(fs::file_size(dir / "prefs.db-wal"), 0u);
    }
    // 120 can come from the pending log alone, 100 from the seeded main file, and 0 is the default
    // when nothing was saved.
    const int wantCoins = c.pendingLog ? 120 : c.seeded ? 100 : 0;
    // Read-only: the directory, and the files too where a log is pending.
    std::vector<fs::path> entries;
    // The paths are collected before the modes change and kept, because the child restores the
    // same files when the cause goes away.
    for (auto& e : fs::directory_iterator(dir)) entries.push_back(e.path());
    for (auto& p : entries) ::chmod(p.c_str(), c.pendingLog ? 0400 : 0600);
    ::chmod(dir.c_str(), 0555);

    // The checks run in a separate process, where gtest results would be lost to the parent. They
    // are gathered as strings and reported after the call.
    auto failures = qmtest::inProcessThatCannotWrite(dir, [&](std::vector<std::string>& f) {
      engine::log::Capture cap;
      auto backend = SqliteBackend::open(file);
      CHILD_EXPECT(f, backend && backend->readOnly());
      if (!backend) return;
      Store s(std::move(backend));
      Outage outage(s);
      CHILD_EXPECT(f, !s.saving());  // known at the open: the player is told at once
      CHILD_EXPECT(f, s.getInt("coins") == wantCoins);
      CHILD_EXPECT(f, s.hasKey("gone") == c.seeded);
      CHILD_EXPECT(f, !s.setInt("coins", 90));
      CHILD_EXPECT(f, s.deleteKey("gone") == !c.seeded);  // nothing to delete is no failure
      {
        Store::Transaction t(s);
        s.setInt("level_stars_1", 3);
        s.setString("name", "Ada");
        CHILD_EXPECT(f, !t.commit());
      }
      CHILD_EXPECT(f, !s.saving() && outage.failed == 0);  // told once, at the open
      // With no earlier file the message must also give the system's reason; for a seeded store
      // the general wording is enough.
      CHILD_EXPECT(f, cap.contains(c.seeded ? "cannot be written" : "cannot be written: Permission denied"));
      CHILD_EXPECT(f, !s.retry());
      CHILD_EXPECT(f, s.getInt("coins") == 90 && s.getString("name") == "Ada");
      // The cause goes away.
      ::chmod(dir.c_str(), 0700);
      for (auto& p : entries) ::chmod(p.c_str(), 0600);
      CHILD_EXPECT(f, s.retry());
      CHILD_EXPECT(f, outage.resumed == 1);
      CHILD_EXPECT(f, cap.count("Store: cannot save") == 1);
    });
    for (auto& line : failures) ADD_FAILURE() << line;
    ::chmod(dir.c_str(), 0700);
    // The query opens the file for writing, so this check comes after the folder's mode is
    // restored.
    expectOnDisk(file);
  }
}

TEST(StoreFailures, TwoCopiesOnAReadOnlyFolderAndOnlyOneWritesOnceItIsWritable) {
  qmtest::TempDir tmp;
  const fs::path dir = tmp.path() / "data";
  const fs::path file = dir / "prefs.db";
  fs::create_directory(dir);
  seed(file);  // coins 100, no lock file
  ::chmod(dir.c_str(), 0555);
  auto failures = qmtest::inProcessThatCannotWrite(dir, [&](std::vector<std::string>& f) {
    engine::log::Capture cap;
    // Two copies, each with its claim (none can be made yet) and its store.
    auto lockA = engine::files::DirectoryLock::claim(dir), lockB = engine::files::DirectoryLock::claim(dir);
    // The callback tells the backend whether this copy may write. It holds a reference to the
    // lock, so the locks are declared first and outlive the stores that use them.
    auto backendA = SqliteBackend::open(file, nullptr, [&lockA] { return lockA.mayWrite(); });
    auto backendB = SqliteBackend::open(file, nullptr, [&lockB] { return lockB.mayWrite(); });
    CHILD_EXPECT(f, backendA && backendB);
    if (!backendA || !backendB) return;
    Store a(std::move(backendA)), b(std::move(backendB));
    CHILD_EXPECT(f, a.getInt("coins") == 100 && b.getInt("coins") == 100);
    // The two copies write different numbers, so the value found in the file at the end names the
    // writer.
    CHILD_EXPECT(f, !a.setInt("coins", 90) && !b.setInt("coins", 80));
    ::chmod(dir.c_str(), 0700);  // the folder becomes writable
    // The first retry on the writable folder wins the claim, so a has to go before b. From then on
    // b is refused although the folder itself accepts writes.
    CHILD_EXPECT(f, a.retry() && a.saving());
    CHILD_EXPECT(f, !b.retry() && !b.saving());
    CHILD_EXPECT(f, !b.retry());               // for good
    CHILD_EXPECT(f, b.getInt("coins") == 80);  // kept in memory all the same
  });
  for (auto& line : failures) ADD_FAILURE() << line;
  ::chmod(dir.c_str(), 0700);
  EXPECT_EQ(storedValue(file, "coins"), "90") << "only the copy that claimed the folder wrote";
}

TEST(GameStore, UnsavedChangesAreWrittenAtTheStartOfTheNextFrame) {
  qmtest::DataDirOverride data;
  engine::testing::TestRuntime t;
  Store& store = engine::installGameStore(t.runtime);
  const fs::path file = data.dir() / "prefs.db";
  store.setInt("coins", 100);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Taken while all is saved, as the base for two checks: one more routine during the outage and
  // none left over after it.
  const std::size_t routinesBefore = t.runtime.routines().count();
  EXPECT_FALSE(store.setInt("coins", 90));
  EXPECT_EQ(t.runtime.routines().count(), routinesBefore + 1) << "a loop that sleeps when idle still wakes to retry";
  // Two frames pass under the lock, so the retries in them must fail without giving up.
  t.driver.step();
  t.driver.step();
  EXPECT_FALSE(store.saving());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Releasing the lock writes nothing by itself; the step below is what brings the value to the
  // file.
  EXPECT_EQ(storedValue(file, "coins"), "100");
  t.driver.step();
  EXPECT_TRUE(store.saving());
  EXPECT_EQ(storedValue(file, "coins"), "90");
  // Twice the retry interval gives a sleeping routine time to wake, see that nothing is left to
  // save and end.
  t.driver.runFor(engine::kStoreRetrySeconds * 2);
  EXPECT_EQ(t.runtime.routines().count(), routinesBefore) << "and stops once all is saved";
}
