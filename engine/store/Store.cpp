/*
 * Answers reads from an in-memory cache filled once from the backend, and passes each change on as
 * it is made. When the backend cannot save, the cache keeps the new value and the key is marked
 * unsaved, until retry() writes the marked keys in one backend transaction. A Transaction collects
 * previous values in undo_, which serves both to restore the cache and to mark the unit's keys
 * when its writes are lost.
 */
#include "engine/store/Store.h"

#include "engine/core/Log.h"

namespace engine {

Store::Store() = default;

Store::Store(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) return;
  cache_ = backend_->loadAll();
  backend_->setLockWait(kFrameLockWait);
  // A backend that opened read-only starts out failing, so the outage is logged before the first
  // write.
  if (!backend_->canWrite()) fail();
}

Store::~Store() {
  if (backend_ && !flushed_) flush();
}

// A value of another type answers the default, without conversion: a key stored as float 2.0 gives
// def here.
int Store::getInt(std::string_view key, int def) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

float Store::getFloat(std::string_view key, float def) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string Store::getString(std::string_view key, std::string def) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

bool Store::hasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

std::optional<StoreValue> Store::raw(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::nullopt;
  return it->second;
}

// Must run before the cache changes. Only the first previous value in a unit counts: for a key
// going 5, 6, 7 the log holds 5. A nullopt records that the key was absent.
void Store::remember(const std::string& key) {
  if (!undo_ || undo_->count(key)) return;
  auto it = cache_.find(key);
  (*undo_)[key] = it == cache_.end() ? std::nullopt : std::optional<StoreValue>(it->second);
}

void Store::markUnsaved(const std::string& key) {
  if (!unsavedAll_) unsaved_.insert(key);
}

void Store::markUnsaved(const UndoLog& log) {
  for (auto& [k, previous] : log) markUnsaved(k);
}

void Store::fail() {
  // One log line and one signal per outage; retry() clears the flag.
  if (failing_) return;
  failing_ = true;
  const std::string why = backend_ ? backend_->lastError() : std::string("no backend");
  log::error("Store: cannot save ({}); changes stay in memory and are written as soon as the store can write", why);
  savingFailed.emit(why);
}

void Store::failUnit() {
  unitFailed_ = true;
  backend_->rollback();  // the backend may have dropped the unit already; nothing of it stays either way
  // Earlier writes of the unit went with the rollback, so all its keys are marked, not just the
  // one that failed.
  markUnsaved(*undo_);
  fail();
}

// The cache already holds the change when this runs, so false means still waiting to be saved, not
// refused.
template <class Op>
bool Store::send(const std::string& key, Op op) {
  flushed_ = false;
  if (!backend_) return true;
  if (!direct()) {
    markUnsaved(key);
    return false;
  }
  if (op()) return true;
  if (undo_) {
    failUnit();
  } else {
    markUnsaved(key);
    fail();
  }
  return false;
}

bool Store::write(std::string_view key, StoreValue v) {
  auto it = cache_.find(key);
  // The comparison includes the type, so int 1 over float 1.0 is written. NaN never equals itself
  // and is written each time.
  if (it != cache_.end() && it->second == v) return isSaved(key);  // unchanged: no disk write
  std::string k(key);
  remember(k);
  const StoreValue& stored = cache_[k] = std::move(v);
  return send(k, [&] { return backend_->put(k, stored); });
}

bool Store::setInt(std::string_view key, int value) { return write(key, value); }
bool Store::setFloat(std::string_view key, float value) { return write(key, value); }
bool Store::setString(std::string_view key, std::string value) { return write(key, std::move(value)); }

bool Store::deleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return isSaved(key);
  // Copied because erasing the entry destroys its key, which the backend call still needs.
  std::string k = it->first;
  remember(k);
  cache_.erase(it);
  return send(k, [&] { return backend_->erase(k); });
}

bool Store::deleteAll() {
  if (undo_)
    for (auto& [k, v] : cache_) remember(k);
  cache_.clear();
  flushed_ = false;
  if (!backend_) return true;
  if (direct()) {
    if (backend_->eraseAll()) return true;
    if (undo_) failUnit();
  }
  // The retry starts from an empty table, so rows the cache never held
  // (unusable ones skipped at load) go too.
  unsaved_.clear();
  unsavedAll_ = true;
  fail();
  return false;
}

bool Store::retry() {
  if (!failing_) return true;
  // Backend transactions do not nest, and a retry now would save half of an open unit.
  if (undo_ || !backend_) return false;
  const std::size_t waiting = unsavedCount();
  if (!backend_->begin()) return false;
  bool ok = true;
  // Erasing and rewriting share one transaction, so a failure partway leaves the old rows in
  // place.
  if (unsavedAll_) {
    ok = backend_->eraseAll();
    for (auto it = cache_.begin(); ok && it != cache_.end(); ++it) ok = backend_->put(it->first, it->second);
  } else {
    for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) {
      auto c = cache_.find(*it);
      // The cache decides: a key set to 3 and then deleted while waiting becomes one erase.
      ok = c != cache_.end() ? backend_->put(c->first, c->second) : backend_->erase(*it);
    }
  }
  if (ok)
    ok = backend_->commit();
  else
    backend_->rollback();
  if (!ok) return false;
  unsaved_.clear();
  unsavedAll_ = false;
  failing_ = false;
  if (waiting)
    log::info("Store: saving works again; {} waiting changes are saved", waiting);
  else
    log::info("Store: saving works again");
  savingResumed.emit();
  return true;
}

bool Store::flush() {
  if (!backend_) return true;
  // Set even when the retry below fails; the destructor flushes again only after a later change.
  flushed_ = true;
  if (failing_) {
    backend_->setLockWait(kQuitLockWait);
    retry();
    backend_->setLockWait(kFrameLockWait);
  }
  if (failing_ && unsavedCount())
    log::error("Store: {} unsaved changes are lost ({})", unsavedCount(), backend_->lastError());
  backend_->flush();
  return !failing_;
}

std::vector<std::string> Store::keys() const {
  std::vector<std::string> out;
  for (auto& [k, v] : cache_) out.push_back(k);
  return out;
}

void Store::restore(const UndoLog& log) {
  for (auto& [k, v] : log) {
    if (v)
      cache_[k] = *v;
    else
      cache_.erase(k);
  }
}

// For a joined transaction commit() and rollback() do nothing; the outer one decides for both.
Store::Transaction::Transaction(Store& s) : store_(s) {
  if (store_.undo_) return;  // joins the open one
  owner_ = true;
  store_.undo_.emplace();
  store_.unitFailed_ = false;
  if (store_.direct() && !store_.backend_->begin()) {
    store_.unitFailed_ = true;
    store_.fail();
  }
}

bool Store::Transaction::commit() {
  if (!owner_) return true;
  if (done_) return committed_;
  done_ = true;
  const bool inBackend = store_.direct();  // read before the unit's state is reset
  undo_ = std::move(*store_.undo_);
  store_.undo_.reset();
  store_.unitFailed_ = false;
  if (!store_.backend_) return committed_ = true;
  if (inBackend) {
    if (store_.backend_->commit()) return committed_ = true;
    store_.markUnsaved(undo_);
    store_.fail();
    // The cache keeps the new values; rollback() may still be called to bring back the old ones.
    return false;
  }
  // Nothing of the unit went to the backend; its changes are marked unsaved.
  return committed_ = undo_.empty();
}

void Store::Transaction::rollback() {
  if (!owner_ || committed_) return;
  // After a failed commit the log is already taken and its keys are marked, so only the cache is
  // restored here and the next retry writes the old values.
  if (!done_) {
    done_ = true;
    const bool inBackend = store_.direct();
    undo_ = std::move(*store_.undo_);
    store_.undo_.reset();
    store_.unitFailed_ = false;
    if (inBackend && !store_.backend_->rollback()) {
      // The backend may hold the unit's writes: write the restored values back.
      store_.markUnsaved(undo_);
      store_.fail();
    }
  }
  store_.restore(undo_);
  log::warn("Store: transaction rolled back ({} keys restored)", undo_.size());
  undo_.clear();
}

Store::Transaction::~Transaction() {
  if (owner_ && !done_) rollback();
}

}  // namespace engine
