#pragma once
// The key-value settings store: int, float and string values under string keys.
//
// Typed like the engine store the game was designed for: a value keeps the type
// it was written with, and reading it as another type gives the default (GetInt
// of a string key answers the default). Reads come from an in-memory cache, so
// per-frame writes are cheap; every write also goes to the backend at once
// (SQLite on disk in the game, nothing in tests), so a killed process loses
// nothing that was written. Main thread only.
//
// A write that the backend cannot take (the file is locked by another process,
// the disk is full, the directory is read-only) answers false and loses
// nothing: the value stays in the cache, marked unsaved, and retry() writes
// every unsaved value again in one transaction. While anything is unsaved,
// new writes go straight to the unsaved set instead of the backend, so a
// frame waits on the backend at most once (in retry()). The first failure
// logs one line and raises savingFailed; the retry that saves everything
// logs one line and raises savingResumed. A backend that opens unable to
// write (canWrite() false) starts the store in that state: it logs at once,
// saving() is false from the start, and retry() writes once it can.
//
// Game code reaches the store of the current runtime through engine::prefs().
// The app installs the on-disk store at start-up, before anything reads it:
//   engine::installGameStore(rt);            // engine/store/GameStore.h
// which is rt.addService<Store>(openGameStoreBackend()), a retry at the start
// of every frame and a flush at quit. Without that (tests), prefs() creates an
// in-memory store on first use.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"

namespace engine {

using StoreValue = std::variant<int, float, std::string>;

/// Persistence behind the cache. Implementations must bind keys as parameters.
/// Every write answers whether the backend took it; on false, lastError() says
/// why in a few words.
class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  /// Every stored entry; called once when the store opens.
  virtual std::map<std::string, StoreValue, std::less<>> loadAll() = 0;
  virtual bool put(const std::string& key, const StoreValue& value) = 0;
  virtual bool erase(const std::string& key) = 0;
  virtual bool eraseAll() = 0;
  /// Groups the writes until commit() or rollback() into one atomic unit.
  /// False when no unit could be started (the store then writes nothing
  /// until retry()).
  virtual bool begin() { return true; }
  /// False when the unit could not be made durable (it is then undone).
  virtual bool commit() { return true; }
  /// False when the backend could not undo the unit.
  virtual bool rollback() { return true; }
  /// Forces buffered data to durable storage (at quit).
  virtual void flush() {}
  /// How long one write may wait for a lock held by another process.
  virtual void setLockWait(std::chrono::milliseconds) {}
  /// Why the last write failed, and where ("/home/p/prefs.db: database is locked").
  virtual std::string lastError() const { return "the backend refused the write"; }
  /// False when the backend opened knowing it cannot write yet (a read-only
  /// place, a full disk); lastError() says why.
  virtual bool canWrite() const { return true; }
};

class Store : public Service {
 public:
  /// Longest wait for another process's lock during play.
  static constexpr std::chrono::milliseconds kFrameLockWait{5};
  /// Longest wait at quit, the last chance to save what is unsaved.
  static constexpr std::chrono::milliseconds kQuitLockWait{1000};

  /// An in-memory store (tests, or when no database can be opened).
  Store();
  explicit Store(std::unique_ptr<StoreBackend> backend);
  ~Store() override;

  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0) const;
  std::string getString(std::string_view key, std::string defaultValue = "") const;
  /// Writes answer whether the change reached the backend (inside a
  /// transaction: whether the transaction can still commit). On false the
  /// value is set all the same and waits for retry().
  bool setInt(std::string_view key, int value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string value);
  bool hasKey(std::string_view key) const;
  bool deleteKey(std::string_view key);
  bool deleteAll();
  /// At quit: retries the unsaved changes, waiting up to kQuitLockWait for a
  /// lock, then forces buffered data to disk. What still cannot be written is
  /// logged as lost. Answers whether nothing is left unsaved.
  bool flush();
  /// Every key currently stored (sorted).
  std::vector<std::string> keys() const;
  std::optional<StoreValue> raw(std::string_view key) const;

  /// False from the first refused write (or an open that can only read)
  /// until a retry has saved everything.
  bool saving() const { return !failing_; }
  /// Changes waiting for retry() (a pending delete-all counts as one).
  std::size_t unsavedCount() const { return unsaved_.size() + (unsavedAll_ ? 1 : 0); }
  /// Writes every unsaved change in one transaction; does nothing when all is
  /// saved or a transaction is open. Answers whether all is saved afterwards.
  /// The game store calls it at the start of every frame.
  bool retry();

  /// Raised once when saving starts failing, with the backend's reason.
  Signal<const std::string&> savingFailed;
  /// Raised once when a retry has saved every waiting change.
  Signal<> savingResumed;

  /// Groups writes so they reach the backend atomically. If the transaction is
  /// destroyed without commit(), or rollback() is called, the cache and the
  /// backend return to their state before it began. Transactions do not nest:
  /// an inner one joins the outer (its commit() and rollback() do nothing and
  /// answer true).
  class Transaction {
   public:
    explicit Transaction(Store& s);
    ~Transaction();
    /// True when the unit reached the backend. On false its values stay in
    /// the cache as unsaved changes (retry() writes them together), unless the
    /// caller takes them back with rollback().
    bool commit();
    /// Undoes the transaction's changes in the cache (also after a failed
    /// commit) and in the backend.
    void rollback();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    Store& store_;
    bool owner_ = false;
    bool done_ = false;
    bool committed_ = false;
    // The undo log, kept after a failed commit for rollback().
    std::map<std::string, std::optional<StoreValue>> undo_;
  };

 private:
  using UndoLog = std::map<std::string, std::optional<StoreValue>>;

  bool write(std::string_view key, StoreValue v);
  /// Sends one change of `key` to the backend, or marks it unsaved.
  template <class Op>
  bool send(const std::string& key, Op op);
  bool isSaved(std::string_view key) const { return !unsavedAll_ && unsaved_.find(key) == unsaved_.end(); }
  void remember(const std::string& key);
  /// Whether writes may go to the backend now (not failing, no failed unit open).
  bool direct() const { return backend_ && !failing_ && !unitFailed_; }
  /// Marks `key` unsaved after a refused or skipped write.
  void markUnsaved(const std::string& key);
  void markUnsaved(const UndoLog& log);
  /// Enters the failing state (logged and raised once).
  void fail();
  /// The open unit could not be kept: undo it in the backend, mark its keys.
  void failUnit();
  void restore(const UndoLog& log);

  std::unique_ptr<StoreBackend> backend_;
  std::map<std::string, StoreValue, std::less<>> cache_;
  // Undo log of the open transaction: key → previous value (nullopt: absent).
  std::optional<UndoLog> undo_;
  bool unitFailed_ = false;  // the open transaction's backend unit is lost
  std::set<std::string, std::less<>> unsaved_;
  bool unsavedAll_ = false;  // a delete-all waits: retry rewrites the whole cache
  bool failing_ = false;
  bool flushed_ = false;  // nothing changed since the last flush()
};

/// The store of the current runtime (created in memory on first use).
inline Store& prefs() { return Runtime::current().service<Store>(); }

}  // namespace engine
