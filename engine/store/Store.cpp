#include "engine/store/Store.h"

#include "engine/core/Log.h"

namespace engine {

Store::Store() = default;

Store::Store(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {
  if (backend_) cache_ = backend_->loadAll();
}

Store::~Store() {
  if (backend_) backend_->flush();
}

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

void Store::remember(const std::string& key) {
  if (!undo_ || undo_->count(key)) return;
  auto it = cache_.find(key);
  (*undo_)[key] = it == cache_.end() ? std::nullopt : std::optional<StoreValue>(it->second);
}

void Store::write(std::string_view key, StoreValue v) {
  std::string k(key);
  auto it = cache_.find(k);
  if (it != cache_.end() && it->second == v) return;  // unchanged: no disk write
  remember(k);
  if (backend_) backend_->put(k, v);
  cache_[k] = std::move(v);
}

void Store::setInt(std::string_view key, int value) { write(key, value); }
void Store::setFloat(std::string_view key, float value) { write(key, value); }
void Store::setString(std::string_view key, std::string value) { write(key, std::move(value)); }

void Store::deleteKey(std::string_view key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return;
  remember(it->first);
  if (backend_) backend_->erase(it->first);
  cache_.erase(it);
}

void Store::deleteAll() {
  if (undo_)
    for (auto& [k, v] : cache_) remember(k);
  if (backend_) backend_->eraseAll();
  cache_.clear();
}

void Store::flush() {
  if (backend_) backend_->flush();
}

std::vector<std::string> Store::keys() const {
  std::vector<std::string> out;
  for (auto& [k, v] : cache_) out.push_back(k);
  return out;
}

Store::Transaction::Transaction(Store& s) : store_(s) {
  if (store_.undo_) return;  // joins the open one
  owner_ = true;
  store_.undo_.emplace();
  if (store_.backend_) store_.backend_->begin();
}

template <class UndoLog>
void Store::rewrite(const UndoLog& keys) {
  if (!backend_) return;
  for (auto& [k, previous] : keys) {
    auto it = cache_.find(k);
    if (it != cache_.end())
      backend_->put(k, it->second);
    else
      backend_->erase(k);
  }
}

void Store::Transaction::commit() {
  if (!owner_ || done_) return;
  done_ = true;
  auto undo = std::move(*store_.undo_);
  store_.undo_.reset();
  if (store_.backend_ && !store_.backend_->commit()) {
    log::error("Store: transaction could not be committed; writing its {} keys one by one", undo.size());
    store_.rewrite(undo);
  }
}

Store::Transaction::~Transaction() {
  if (!owner_ || done_) return;
  auto undo = std::move(*store_.undo_);
  store_.undo_.reset();
  for (auto& [k, v] : undo) {
    if (v)
      store_.cache_[k] = *v;
    else
      store_.cache_.erase(k);
  }
  if (store_.backend_ && !store_.backend_->rollback()) {
    log::error("Store: transaction could not be rolled back on disk; writing its {} keys back", undo.size());
    store_.rewrite(undo);
  }
  log::warn("Store: transaction rolled back ({} keys restored)", undo.size());
}

}  // namespace engine
