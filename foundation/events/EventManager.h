#pragma once
// The board's typed, synchronous event bus: one per Runtime, reached through
// the static calls below, which act on Runtime::current() (with no runtime
// they do nothing). Each test's runtime therefore starts with no listeners.
//
// Every event record type T has its own channel of registrations in
// registration order; the same listener may be registered twice and is then
// called twice, and one UnregisterListener removes one registration. A raise
// walks the registrations as they stood when it began: listeners registered or
// unregistered by a handler do not change the current raise. A listener
// destroyed while registered is skipped with the log line "Event listener is
// null please check code and remove", once, and its registration is dropped.
// Unregistering matches the live listener, never a dead registration whose
// memory a new listener has taken over. Main thread only.
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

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

class EventManager : public engine::Service {
 public:
  template <class T>
  static void RegisterListener(IEventListener<T>* listener) {
    if (EventManager* bus = current()) bus->channel<T>().add(listener);
  }

  template <class T>
  static void UnregisterListener(IEventListener<T>* listener) {
    if (EventManager* bus = current())
      if (Channel<T>* c = bus->find<T>()) c->remove(listener);
  }

  template <class T>
  static void RaiseEvent(T evt) {
    if (EventManager* bus = current())
      if (Channel<T>* c = bus->find<T>()) c->raise(evt);
  }

  /// Live registrations for T on the current runtime (tests).
  template <class T>
  static std::size_t ListenerCount() {
    EventManager* bus = current();
    Channel<T>* c = bus ? bus->find<T>() : nullptr;
    return c ? c->liveCount() : 0;
  }

 private:
  struct ChannelBase {
    virtual ~ChannelBase() = default;
  };

  /// The registrations of one event record type.
  template <class T>
  class Channel : public ChannelBase {
   public:
    void add(IEventListener<T>* listener) {
      prune();
      registrations_.push_back({listener, listener ? listener->listenerAlive() : nullptr});
    }
    void remove(IEventListener<T>* listener) {
      prune();
      for (auto it = registrations_.begin(); it != registrations_.end(); ++it)
        if (it->listener == listener) {
          registrations_.erase(it);
          return;
        }
    }
    void raise(const T& evt) {
      const std::vector<Registration> snapshot = registrations_;
      for (const Registration& r : snapshot) {
        if (!r.live()) continue;  // reported and dropped below
        r.listener->HandleEvent(evt);
      }
      prune();
    }
    std::size_t liveCount() const {
      std::size_t n = 0;
      for (const Registration& r : registrations_) n += r.live() ? 1 : 0;
      return n;
    }

   private:
    struct Registration {
      IEventListener<T>* listener;
      std::shared_ptr<const bool> alive;
      bool live() const { return listener && alive && *alive; }
    };
    /// Drops the registrations of listeners that died registered, one line each.
    void prune() {
      std::erase_if(registrations_, [](const Registration& r) {
        if (r.live()) return false;
        engine::log::warn("Event listener is null please check code and remove");
        return true;
      });
    }
    std::vector<Registration> registrations_;
  };

  static EventManager* current() {
    engine::Runtime* rt = engine::Runtime::currentOrNull();
    return rt ? &rt->service<EventManager>() : nullptr;
  }
  template <class T>
  Channel<T>* find() {
    auto it = channels_.find(typeid(T));
    return it == channels_.end() ? nullptr : static_cast<Channel<T>*>(it->second.get());
  }
  template <class T>
  Channel<T>& channel() {
    auto& slot = channels_[typeid(T)];
    if (!slot) slot = std::make_unique<Channel<T>>();
    return *static_cast<Channel<T>*>(slot.get());
  }

  std::map<std::type_index, std::unique_ptr<ChannelBase>> channels_;
};
