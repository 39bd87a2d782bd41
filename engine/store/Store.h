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
// Game code reaches the store of the current runtime through engine::prefs().
// The app installs the on-disk store at start-up, before anything reads it:
//   engine::installGameStore(rt);            // engine/store/GameStore.h
// which is rt.addService<Store>(openGameStoreBackend()) plus a flush at quit.
// Without that (tests), prefs() creates an in-memory store on first use.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

using StoreValue = std::variant<int, float, std::string>;

/// Persistence behind the cache. Implementations must bind keys as parameters.
class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  /// Every stored entry; called once when the store opens.
  virtual std::map<std::string, StoreValue, std::less<>> loadAll() = 0;
  virtual void put(const std::string& key, const StoreValue& value) = 0;
  virtual void erase(const std::string& key) = 0;
  virtual void eraseAll() = 0;
  /// Groups the writes until commit() or rollback() into one atomic unit.
  virtual void begin() {}
  /// False when the unit could not be made durable: the store then writes
  /// every key the transaction touched again, one by one.
  virtual bool commit() { return true; }
  /// False when the backend could not undo the unit: the store then writes
  /// the restored values of the touched keys back.
  virtual bool rollback() { return true; }
  /// Forces buffered data to durable storage (at quit).
  virtual void flush() {}
};

class Store : public Service {
 public:
  /// An in-memory store (tests, or when no database can be opened).
  Store();
  explicit Store(std::unique_ptr<StoreBackend> backend);
  ~Store() override;

  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0) const;
  std::string getString(std::string_view key, std::string defaultValue = "") const;
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();
  /// Forces buffered data to disk (called at quit).
  void flush();
  /// Every key currently stored (sorted).
  std::vector<std::string> keys() const;
  std::optional<StoreValue> raw(std::string_view key) const;

  /// Groups writes so they reach the backend atomically. If the transaction is
  /// destroyed without commit(), the cache and the backend return to their state
  /// before it began. Transactions do not nest: an inner one joins the outer.
  class Transaction {
   public:
    explicit Transaction(Store& s);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    Store& store_;
    bool owner_ = false;
    bool done_ = false;
  };

 private:
  void write(std::string_view key, StoreValue v);
  void remember(const std::string& key);
  /// Writes the cached state of `keys` to the backend, one statement each.
  template <class UndoLog>
  void rewrite(const UndoLog& keys);

  std::unique_ptr<StoreBackend> backend_;
  std::map<std::string, StoreValue, std::less<>> cache_;
  // Undo log of the open transaction: key → previous value (nullopt: absent).
  std::optional<std::map<std::string, std::optional<StoreValue>>> undo_;
};

/// The store of the current runtime (created in memory on first use).
inline Store& prefs() { return Runtime::current().service<Store>(); }

}  // namespace engine
