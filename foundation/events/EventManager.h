#pragma once
// The board's typed, synchronous, process-wide event bus.
//
// Listeners are held per event type in registration order; the same listener
// may be registered twice and is then called twice. A raise walks the
// registrations as they stood when it began: listeners registered or removed by
// a handler do not change the current raise. A listener destroyed meanwhile is
// skipped with the log line "Event listener is null please check code and
// remove" instead of being called. Main thread only.
#include <algorithm>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"

/// Marker base of every listener; carries the liveness flag the bus checks.
class IBaseEventListener {
 public:
  IBaseEventListener() : alive_(std::make_shared<bool>(true)) {}
  IBaseEventListener(const IBaseEventListener&) : IBaseEventListener() {}
  IBaseEventListener& operator=(const IBaseEventListener&) { return *this; }
  virtual ~IBaseEventListener() { *alive_ = false; }
  std::shared_ptr<const bool> listenerAlive() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

template <class T>
class IEventListener : public virtual IBaseEventListener {
 public:
  virtual void HandleEvent(T evt) = 0;
};

class EventManager {
 public:
  template <class T>
  static void RegisterListener(IEventListener<T>* listener) {
    list(typeid(T), true)
        ->push_back({listener, static_cast<void*>(listener), listener ? listener->listenerAlive() : nullptr});
  }

  template <class T>
  static void UnregisterListener(IEventListener<T>* listener) {
    auto* l = list(typeid(T), false);
    if (!l) return;
    auto it =
        std::find_if(l->begin(), l->end(), [&](const Entry& e) { return e.typed == static_cast<void*>(listener); });
    if (it != l->end()) l->erase(it);
  }

  template <class T>
  static void RaiseEvent(T evt) {
    auto* l = list(typeid(T), false);
    if (!l) return;
    const std::vector<Entry> snapshot = *l;
    for (const Entry& e : snapshot) {
      if (!e.typed || !e.alive || !*e.alive) {
        engine::log::warn("Event listener is null please check code and remove");
        continue;
      }
      static_cast<IEventListener<T>*>(e.typed)->HandleEvent(evt);
    }
  }

  /// Number of registrations for T (tests).
  template <class T>
  static std::size_t ListenerCount() {
    auto* l = list(typeid(T), false);
    return l ? l->size() : 0;
  }
  /// Forgets every registration (between tests).
  static void Clear() { lists().clear(); }

 private:
  struct Entry {
    IBaseEventListener* base;
    void* typed;
    std::shared_ptr<const bool> alive;
  };
  static std::map<std::type_index, std::vector<Entry>>& lists() {
    static std::map<std::type_index, std::vector<Entry>> m;
    return m;
  }
  static std::vector<Entry>* list(std::type_index t, bool create) {
    auto& m = lists();
    auto it = m.find(t);
    if (it != m.end()) return &it->second;
    if (!create) return nullptr;
    return &m[t];
  }
};
