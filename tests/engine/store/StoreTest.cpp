// Store semantics that hold on every backend, and the cache's transaction
// bookkeeping against a backend that fails.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/SqliteBackend.h"
#include "engine/store/Store.h"
#include "tests/support/RefusingBackend.h"
#include "tests/support/TempDir.h"

using engine::Store;
using engine::StoreValue;

namespace {

// In memory, or on SQLite in a temp dir (reopened to check what reached disk).
struct Flavour {
  // Doubles as the suffix of the generated test names, so it must be unique and made of characters
  // gtest accepts there.
  const char* name;
  // When true, open() works on a file, and the tests drop the store and open it again before their
  // final checks.
  bool persistent;
};
// gtest finds this overload by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Flavour& f, std::ostream* os) { *os << f.name; }

class StoreFlavours : public ::testing::TestWithParam<Flavour> {
 protected:
  // On SQLite every call opens the same prefs.db, so a second call sees what the first store left
  // there. In memory each call gives an empty store, which is why the tests reopen only when the
  // flavour is persistent.
  std::unique_ptr<Store> open() {
    if (!GetParam().persistent) return std::make_unique<Store>();
    auto b = engine::SqliteBackend::open(tmp_.path() / "prefs.db");
    EXPECT_TRUE(b);
    return std::make_unique<Store>(std::move(b));
  }
  // A member rather than a local of open(), so the directory outlasts a reset store and is still
  // there for the next open() in the same test.
  qmtest::TempDir tmp_;
};

// One row of expectations: the three defaults are passed to the getters, and a getter of the wrong
// type must hand its default back.
struct Read {
  const char* key;
  int intDefault;
  float floatDefault;
  const char* stringDefault;
  bool has;
  int wantInt;
  float wantFloat;
  std::string wantString;
};

}  // namespace

TEST_P(StoreFlavours, ValueKeepsTheTypeItWasWrittenWith) {
  auto s = open();
  s->setInt("i", 5);
  s->setFloat("f", 2.5f);
  s->setString("s", "5");
  // Written as an int first and then as text. The table expects getInt to give the default 7, not
  // 1, so the second write has to replace the type along with the value.
  s->setInt("retyped", 1);
  s->setString("retyped", "now text");
  // Zero and the empty string are real values: hasKey must be true and the matching getter must
  // return them instead of its default.
  s->setFloat("zero", 0.f);
  s->setString("empty", "");

  // The defaults differ from what is stored, so a fallback can be told from a read. For "s", which
  // holds the text "5", getInt must answer 7: nothing is converted between types.
  const Read reads[] = {
      // key        int def  float def  string def  has    int   float   string
      {"i", 7, 1.5f, "d", true, 5, 1.5f, "d"},
      {"f", 7, 1.5f, "d", true, 7, 2.5f, "d"},
      {"s", 7, 1.5f, "d", true, 7, 1.5f, "5"},
      {"retyped", 7, 1.5f, "d", true, 7, 1.5f, "now text"},
      {"zero", 7, 1.5f, "d", true, 7, 0.f, "d"},
      {"empty", 7, 1.5f, "d", true, 7, 1.5f, ""},
      {"missing", 7, 1.5f, "d", false, 7, 1.5f, "d"},
      {"I", 7, 1.5f, "d", false, 7, 1.5f, "d"},  // keys are case-sensitive
  };
  auto check = [&](const Store& st, const char* when) {
    for (const auto& r : reads) {
      SCOPED_TRACE(std::string(when) + " key " + r.key);
      EXPECT_EQ(st.hasKey(r.key), r.has);
      EXPECT_EQ(st.getInt(r.key, r.intDefault), r.wantInt);
      EXPECT_EQ(st.getFloat(r.key, r.floatDefault), r.wantFloat);
      EXPECT_EQ(st.getString(r.key, r.stringDefault), r.wantString);
    }
  };
  check(*s, "live");
  if (!GetParam().persistent) return;
  // The first store is destroyed before the file is opened again, so the second check reads values
  // back from disk and not from the live cache.
  s.reset();
  check(*open(), "reopened");
}

TEST_P(StoreFlavours, ExtremeValuesRoundTrip) {
  const float inf = std::numeric_limits<float>::infinity();
  // The explicit lengths matter: without the 3, the text would end at its NUL and hold just "a",
  // and the key of 12 bytes would shrink to "key". The empty string is used as a key here, not as
  // a value.
  const std::vector<std::pair<std::string, StoreValue>> values = {
      {"intMax", INT_MAX},
      {"intMin", INT_MIN},
      {"floatMax", std::numeric_limits<float>::max()},
      {"floatTiny", std::numeric_limits<float>::denorm_min()},
      {"floatThird", 1.f / 3.f},
      {"inf", inf},
      {"negInf", -inf},
      {"negZero", -0.f},
      {"nul", std::string("a\0b", 3)},
      {"utf8", std::string("cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
                           "e \xf0\x9f\x8d\xb0")},
      {"long", std::string(100000, 'x')},
      {std::string("key\0with nul", 12), 3},
      {"", 4},
  };
  auto s = open();
  // The visitor picks the setter by the type held in the variant. Structured bindings cannot be
  // captured directly in C++17, hence the init capture of k.
  for (auto& [k, v] : values)
    std::visit(
        [&, &k = k](auto& x) {
          using T = std::decay_t<decltype(x)>;
          // With if constexpr the branches for other types are discarded, so setInt is not
          // compiled with a string argument.
          if constexpr (std::is_same_v<T, int>)
            s->setInt(k, x);
          else if constexpr (std::is_same_v<T, float>)
            s->setFloat(k, x);
          else
            s->setString(k, x);
        },
        v);
  // Kept out of the table because NaN compares unequal to itself, so the equality check in the
  // loop below would fail even after a perfect round trip.
  s->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
  if (GetParam().persistent) {
    s.reset();
    s = open();
  }
  for (auto& [k, v] : values) {
    SCOPED_TRACE(k);
    // ASSERT instead of EXPECT, because the next line dereferences the result and must not run
    // when the key is missing.
    ASSERT_TRUE(s->raw(k));
    EXPECT_EQ(*s->raw(k), v);
    // -0.f == 0.f is true, so the comparison above would not notice a lost sign; signbit does.
    if (auto* f = std::get_if<float>(&v)) {
      EXPECT_EQ(std::signbit(s->getFloat(k)), std::signbit(*f));
    }
  }
  // The default is an ordinary number, so a missing key fails here instead of passing as NaN.
  EXPECT_TRUE(std::isnan(s->getFloat("nan", 1.f)));
  // 13 table entries plus "nan" make 14 keys. A smaller count would mean two keys had been merged.
  EXPECT_EQ(s->keys().size(), values.size() + 1);
}

TEST_P(StoreFlavours, DeleteKeyAndDeleteAll) {
  auto s = open();
  s->setInt("a", 1);
  s->setInt("b", 2);
  s->deleteKey("a");
  // Deleting an unknown key must leave the others alone; "b" is checked after the reopen.
  s->deleteKey("never there");
  // The comma operator finishes the reset before open() runs. A plain s = open() would open the
  // file a second time while the old store still held it.
  if (GetParam().persistent) s = (s.reset(), open());
  EXPECT_FALSE(s->hasKey("a"));
  EXPECT_EQ(s->getInt("b"), 2);
  s->deleteAll();
  // Written after the clear, so it must survive. A clear that reached the disk later than this
  // write would remove it.
  s->setString("after", "x");
  if (GetParam().persistent) s = (s.reset(), open());
  EXPECT_EQ(s->keys(), std::vector<std::string>{"after"});
}

TEST_P(StoreFlavours, RolledBackTransactionRestoresEverything) {
  auto s = open();
  s->setInt("a", 1);
  s->setString("b", "x");
  {
    // Left without a commit, so the end of this scope rolls back everything done since.
    Store::Transaction t(*s);
    // Two writes to one key: the rollback has to return to 1, the value before the transaction,
    // and not to the intermediate 2.
    s->setInt("a", 2);
    s->setInt("a", 3);
    s->deleteKey("b");
    s->setFloat("c", 1.f);
    {
      Store::Transaction inner(*s);  // joins the outer one
      s->setInt("d", 4);
      // Committing the inner transaction settles nothing by itself. The outer one still rolls
      // back, and "d" must be gone from the final keys.
      inner.commit();
    }
    // The rollback must also bring back entries cleared in bulk, and drop "e", which was added
    // after the clear.
    s->deleteAll();
    s->setInt("e", 5);
  }
  auto check = [](const Store& st) {
    EXPECT_EQ(st.getInt("a"), 1);
    EXPECT_EQ(st.getString("b"), "x");
    EXPECT_EQ(st.keys(), (std::vector<std::string>{"a", "b"}));
  };
  check(*s);
  if (!GetParam().persistent) return;
  // The same check on a reopened store shows that the disk was restored as well as the cache.
  s.reset();
  check(*open());
}

TEST_P(StoreFlavours, CommittedTransactionPersists) {
  auto s = open();
  s->setInt("a", 1);
  s->setString("b", "x");
  {
    Store::Transaction t(*s);
    s->setInt("a", 2);
    s->deleteKey("b");
    s->setFloat("c", 1.f);
    // Ends the transaction although t stays in scope, so t's destructor must not undo the write
    // that follows.
    t.commit();
    s->setInt("afterCommit", 1);  // outside the finished transaction: kept
  }
  if (GetParam().persistent) s = (s.reset(), open());
  EXPECT_EQ(s->getInt("a"), 2);
  EXPECT_FALSE(s->hasKey("b"));
  EXPECT_EQ(s->getFloat("c"), 1.f);
  EXPECT_EQ(s->getInt("afterCommit"), 1);
}

INSTANTIATE_TEST_SUITE_P(Store, StoreFlavours, ::testing::Values(Flavour{"Memory", false}, Flavour{"Sqlite", true}),
                         [](const auto& p) { return std::string(p.param.name); });

namespace {

// Keeps entries like a disk would, and can refuse to commit or roll back.
class FlakyBackend : public engine::StoreBackend {
 public:
  // Not owned. The test's map must outlive the store that owns this backend, and it can be
  // inspected while the store is in use.
  std::map<std::string, StoreValue, std::less<>>* disk;
  // Working copy of the disk, filled by begin(); it receives writes while inTxn is true.
  std::map<std::string, StoreValue, std::less<>> pending;
  bool inTxn = false, failCommit = false, failRollback = false;

  explicit FlakyBackend(std::map<std::string, StoreValue, std::less<>>* d) : disk(d) {}
  std::map<std::string, StoreValue, std::less<>> loadAll() override { return *disk; }
  // Routes a change to the working copy inside a transaction and straight to the disk outside one.
  std::map<std::string, StoreValue, std::less<>>& target() { return inTxn ? pending : *disk; }
  bool put(const std::string& k, const StoreValue& v) override {
    target()[k] = v;
    return true;
  }
  // The comma discards the number of erased entries, so erasing an absent key also counts as
  // success.
  bool erase(const std::string& k) override { return target().erase(k), true; }
  bool eraseAll() override { return target().clear(), true; }
  bool begin() override {
    inTxn = true;
    pending = *disk;
    return true;
  }
  // A failed commit loses the unit; a failed rollback has already applied it.
  bool commit() override {
    // Cleared even when the commit fails, so later puts go straight to the disk map instead of a
    // dead working copy.
    inTxn = false;
    if (!failCommit) *disk = pending;
    return !failCommit;
  }
  bool rollback() override {
    inTxn = false;
    if (failRollback) *disk = pending;
    return !failRollback;
  }
};

}  // namespace

// Both cases leave disk and cache in disagreement. After the failed commit the disk still has a=1
// and b, while the cache has a=2 and c=3. After the failed rollback it is the other way round: the
// cache is back at a=1, but the disk took the changes.
TEST(StoreTransaction, BackendFailuresAreRepairedFromTheCache) {
  struct Case {
    const char* name;
    bool failCommit, failRollback, commit;
  } cases[] = {
      {"commit fails", true, false, true},
      {"rollback fails", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, StoreValue, std::less<>> disk{{"a", 1}, {"b", std::string("x")}};
    auto backend = std::make_unique<FlakyBackend>(&disk);
    // Taken before the move hands ownership to the store, and valid as long as s lives, so the
    // failures can be switched off later.
    auto* flaky = backend.get();
    flaky->failCommit = c.failCommit;
    flaky->failRollback = c.failRollback;
    Store s(std::move(backend));
    engine::log::Capture cap;
    {
      Store::Transaction t(s);
      s.setInt("a", 2);
      s.deleteKey("b");
      s.setInt("c", 3);
      // Without this call the transaction's destructor rolls back at the end of the scope, which
      // is how the second case reaches the failing rollback.
      if (c.commit) {
        EXPECT_FALSE(t.commit());
      }
    }
    EXPECT_FALSE(s.saving());
    EXPECT_TRUE(cap.contains("Store: cannot save"));
    // Whatever the backend did, the next retry makes the disk equal to the cache.
    flaky->failCommit = flaky->failRollback = false;
    EXPECT_TRUE(s.retry());
    std::map<std::string, StoreValue, std::less<>> cache;
    for (auto& k : s.keys()) cache[k] = *s.raw(k);
    EXPECT_EQ(disk, cache);
    // The failed commit keeps the new value 2 in the cache, while the failed rollback still
    // restores 1 there.
    EXPECT_EQ(s.getInt("a"), c.commit ? 2 : 1);
  }
}

namespace {

using qmtest::RefusingBackend;

// A store on a backend whose refusal can be switched on and off, with counters on its two signals.
// The callbacks capture this, so an instance must stay where it was built. Members are destroyed
// in reverse order: the connections first, then the store, and the disk map last.
struct RefusedStore {
  RefusingBackend::Map disk{{"coins", 100}, {"name", std::string("Ada")}, {"music", 1}};
  // Observes the backend owned by the store, so it must not be deleted or used after the store is
  // gone.
  RefusingBackend* backend = nullptr;
  std::unique_ptr<Store> store;
  int failed = 0, resumed = 0;
  std::string reason;
  engine::ScopedConnection onFailed, onResumed;

  RefusedStore() {
    auto b = std::make_unique<RefusingBackend>(disk);
    backend = b.get();
    store = std::make_unique<Store>(std::move(b));
    onFailed = store->savingFailed.connect([this](const std::string& why) {
      ++failed;
      reason = why;
    });
    onResumed = store->savingResumed.connect([this] { ++resumed; });
  }
  // Rebuilds the store's view as a map, so that it can be compared with disk in one step.
  RefusingBackend::Map cache() const {
    RefusingBackend::Map out;
    for (auto& k : store->keys()) out[k] = *store->raw(k);
    return out;
  }
};

}  // namespace

TEST(StoreFailures, ARefusedWriteAnswersFalseKeepsTheValueAndTheRetryWritesIt) {
  struct Case {
    const char* name;
    // Answers what the store answered, so that each kind of write is judged by the same checks.
    std::function<bool(Store&)> write;
    // Expected cache right after the refused write, and expected disk after the successful retry.
    RefusingBackend::Map after;
  } cases[] = {
      {"setInt",
       [](Store& s) { return s.setInt("coins", 90); },
       {{"coins", 90}, {"name", std::string("Ada")}, {"music", 1}}},
      {"setFloat",
       [](Store& s) { return s.setFloat("height", 2.5f); },
       {{"coins", 100}, {"name", std::string("Ada")}, {"music", 1}, {"height", 2.5f}}},
      {"setString",
       [](Store& s) { return s.setString("name", "Bo"); },
       {{"coins", 100}, {"name", std::string("Bo")}, {"music", 1}}},
      {"deleteKey", [](Store& s) { return s.deleteKey("music"); }, {{"coins", 100}, {"name", std::string("Ada")}}},
      {"deleteAll then a write",
       [](Store& s) {
         const bool cleared = s.deleteAll();
         // The || makes the case answer false only if both the clear and the write answered false.
         return s.setInt("fresh", 1) || cleared;
       },
       {{"fresh", 1}}},
      {"transaction",
       [](Store& s) {
         Store::Transaction t(s);
         s.setInt("coins", 5);
         s.deleteKey("name");
         return t.commit();
       },
       {{"coins", 5}, {"music", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RefusedStore r;
    // A copy, since the disk map changes once the backend accepts writes again.
    const auto before = r.disk;
    r.backend->refuse = true;
    EXPECT_FALSE(c.write(*r.store));
    EXPECT_FALSE(r.store->saving());
    EXPECT_EQ(r.cache(), c.after) << "the cache keeps what was written";
    EXPECT_EQ(r.disk, before);
    EXPECT_FALSE(r.store->retry()) << "still refused";
    EXPECT_EQ(r.disk, before);
    r.backend->refuse = false;
    EXPECT_TRUE(r.store->retry());
    EXPECT_TRUE(r.store->saving());
    EXPECT_EQ(r.store->unsavedCount(), 0u);
    EXPECT_EQ(r.disk, c.after);
    // Several refusals happen in each case, at least the write and the first retry, yet they
    // belong to one outage and raise one signal.
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(r.resumed, 1);
  }
}

TEST(StoreFailures, OneLogLineAndOneSignalPerOutage) {
  RefusedStore r;
  engine::log::Capture cap;
  for (int outage = 1; outage <= 2; ++outage) {
    SCOPED_TRACE(outage);
    r.backend->refuse = true;
    // The values run from 10 to 14 in the first outage and from 20 to 24 in the second. Only the
    // last one has to reach the disk, hence the + 4 below.
    for (int i = 0; i < 5; ++i) r.store->setInt("coins", outage * 10 + i);
    for (int frame = 0; frame < 3; ++frame) r.store->retry();
    EXPECT_EQ(r.failed, outage);
    EXPECT_EQ(r.reason, "prefs.db: database is locked");
    EXPECT_EQ(cap.count("Store: cannot save (prefs.db: database is locked)"), outage);
    r.backend->refuse = false;
    r.store->retry();
    // With nothing left to save, a further retry must not announce the recovery again.
    r.store->retry();
    EXPECT_EQ(r.resumed, outage);
    EXPECT_EQ(cap.count("Store: saving works again"), outage);
    EXPECT_EQ(r.disk.at("coins"), StoreValue(outage * 10 + 4));
  }
}

TEST(StoreFailures, WhileFailingWritesWaitForTheRetryInsteadOfTheBackend) {
  // A locked file makes each backend call wait; a frame must wait once at most.
  RefusedStore r;
  r.backend->refuse = true;
  r.store->setInt("coins", 1);
  // Baseline taken after the first refused write, because that write is what tells the store the
  // backend is failing.
  const int afterFirst = r.backend->calls;
  for (int i = 0; i < 20; ++i) r.store->setInt("level_stars_" + std::to_string(i), 3);
  {
    Store::Transaction t(*r.store);
    r.store->setInt("coins", 2);
    EXPECT_FALSE(t.commit());
  }
  r.store->deleteAll();
  EXPECT_EQ(r.backend->calls, afterFirst) << "nothing reached the backend while failing";
  // The backend still refuses, so this retry stops at its begin: one call more than the baseline.
  // That begins equals 1 also shows that the transaction above did not open one.
  r.store->retry();
  EXPECT_EQ(r.backend->begins, 1) << "one unit per retry";
  EXPECT_EQ(r.backend->calls, afterFirst + 1) << "a refused begin ends the retry";
}

TEST(StoreFailures, AFailedCommitKeepsTheUnitUnlessItIsRolledBack) {
  for (bool rollBack : {false, true}) {
    SCOPED_TRACE(rollBack ? "rolled back" : "kept");
    RefusedStore r;
    const auto before = r.disk;
    {
      Store::Transaction t(*r.store);
      EXPECT_TRUE(r.store->setInt("coins", 7));  // the unit is still open
      r.store->setString("name", "Cy");
      // Refusal starts after both writes were accepted, so the commit is the step that fails.
      r.backend->refuse = true;
      EXPECT_FALSE(t.commit());
      // A rollback is still possible after a failed commit, and takes the cache back to 100 and
      // "Ada".
      if (rollBack) t.rollback();
    }
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(r.store->getInt("coins"), rollBack ? 100 : 7);
    EXPECT_EQ(r.store->getString("name"), rollBack ? "Ada" : "Cy");
    r.backend->refuse = false;
    const int commitsBefore = r.backend->commits;
    EXPECT_TRUE(r.store->retry());
    EXPECT_EQ(r.backend->commits, commitsBefore + 1) << "the unit is written again as one unit";
    // In both variants the retry commits one unit. After the rollback it leaves the disk as it was
    // at the start.
    EXPECT_EQ(r.disk, rollBack ? before : r.cache());
  }
}

TEST(StoreFailures, AFailedWriteInsideATransactionFailsItsCommit) {
  RefusedStore r;
  Store::Transaction t(*r.store);
  r.store->setInt("coins", 1);
  r.backend->refuse = true;
  // This refusal breaks the open unit; the backend accepts calls again right after it, but that
  // does not mend the unit.
  EXPECT_FALSE(r.store->setInt("music", 0));
  r.backend->refuse = false;
  EXPECT_FALSE(r.store->setInt("extra", 1)) << "the unit is lost: later writes wait for the retry";
  EXPECT_FALSE(t.commit());
  EXPECT_TRUE(r.store->retry());
  // "coins" had been accepted before the failure but was lost with the unit, so the retry has to
  // write it again together with the other two.
  EXPECT_EQ(r.disk, (RefusingBackend::Map{{"coins", 1}, {"name", std::string("Ada")}, {"music", 0}, {"extra", 1}}));
}

TEST(StoreFailures, FlushRetriesAndNamesWhatIsLost) {
  RefusedStore r;
  engine::log::Capture cap;
  r.backend->refuse = true;
  r.store->setInt("coins", 1);
  r.store->setInt("music", 0);
  // flush tries once more and answers false if the changes still cannot be written. The two
  // changed keys give the count in the log line.
  EXPECT_FALSE(r.store->flush());
  EXPECT_TRUE(cap.contains("Store: 2 unsaved changes are lost (prefs.db: database is locked)"));
  r.backend->refuse = false;
  // The changes reported as lost are still held in the cache, so a later flush can write them.
  EXPECT_TRUE(r.store->flush());
  EXPECT_EQ(r.disk.at("coins"), StoreValue(1));
}
