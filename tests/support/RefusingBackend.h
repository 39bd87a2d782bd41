#pragma once
// A store backend over a map that refuses every write while `refuse` is set,
// as a locked file or a full disk does, and counts what it is asked.
//   qmtest::RefusingBackend::Map disk{{"coins", 100}};
//   auto b = std::make_unique<qmtest::RefusingBackend>(disk);
#include <map>
#include <string>
#include <utility>

#include "engine/store/Store.h"

namespace qmtest {

class RefusingBackend : public engine::StoreBackend {
 public:
  using Map = std::map<std::string, engine::StoreValue, std::less<>>;
  Map& disk;
  Map pending;
  bool inTxn = false, refuse = false;
  int calls = 0, begins = 0, commits = 0;

  explicit RefusingBackend(Map& d) : disk(d) {}
  Map loadAll() override { return disk; }
  bool put(const std::string& k, const engine::StoreValue& v) override {
    return change([&](Map& m) { m[k] = v; });
  }
  bool erase(const std::string& k) override {
    return change([&](Map& m) { m.erase(k); });
  }
  bool eraseAll() override {
    return change([](Map& m) { m.clear(); });
  }
  bool begin() override {
    ++calls, ++begins;
    if (refuse) return false;
    inTxn = true;
    pending = disk;
    return true;
  }
  bool commit() override {
    ++calls, ++commits;
    const bool was = std::exchange(inTxn, false);
    if (refuse || !was) return false;
    disk = pending;
    return true;
  }
  bool rollback() override {
    ++calls;
    return std::exchange(inTxn, false);
  }
  std::string lastError() const override { return "prefs.db: database is locked"; }
  /// A backend made with `refuse` set opens knowing it cannot write.
  bool canWrite() const override { return !refuse; }

 private:
  template <class F>
  bool change(F f) {
    ++calls;
    if (refuse) {
      inTxn = false;  // like SQLite, a failed write in a unit loses the unit
      return false;
    }
    f(inTxn ? pending : disk);
    return true;
  }
};

}  // namespace qmtest
