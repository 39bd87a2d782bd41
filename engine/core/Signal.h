#pragma once
// Multicast events with RAII connections.
//
// Listeners run in the order they connected. A raise walks the listeners as
// they stood when it began: a listener connected during a raise is first
// called by the next raise; one disconnected during a raise is not called if
// it had not been reached yet. Safe to destroy a Signal while connections to
// it live (they become inert). Main thread only.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SlotBase {
  bool live = true;
};
struct SignalCore {
  virtual ~SignalCore() = default;
  virtual void remove(const SlotBase* slot) = 0;
};
}  // namespace detail

/// Handle of one connection. Copyable; disconnect() is idempotent. Does NOT
/// disconnect on destruction: use ScopedConnection for that.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalCore> core, std::weak_ptr<detail::SlotBase> slot)
      : core_(std::move(core)), slot_(std::move(slot)) {}
  void disconnect() {
    if (auto s = slot_.lock()) {
      s->live = false;
      if (auto c = core_.lock()) c->remove(s.get());
    }
    slot_.reset();
    core_.reset();
  }
  bool connected() const {
    auto s = slot_.lock();
    return s && s->live && !core_.expired();
  }

 private:
  std::weak_ptr<detail::SignalCore> core_;
  std::weak_ptr<detail::SlotBase> slot_;
};

/// Disconnects when destroyed or reassigned. Components keep theirs as members
/// (or through Component::own) so static events never call a dead listener.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : c_(std::move(c)) {}
  ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, {})) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      c_.disconnect();
      c_ = std::exchange(o.c_, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { c_.disconnect(); }
  void disconnect() { c_.disconnect(); }
  bool connected() const { return c_.connected(); }
  Connection release() { return std::exchange(c_, {}); }

 private:
  Connection c_;
};

template <class... Args>
class Signal {
  struct Slot : detail::SlotBase {
    std::function<void(Args...)> fn;
  };
  struct Core : detail::SignalCore {
    std::vector<std::shared_ptr<Slot>> slots;
    void remove(const detail::SlotBase* slot) override {
      for (auto it = slots.begin(); it != slots.end(); ++it)
        if (it->get() == slot) {
          slots.erase(it);
          return;
        }
    }
  };

 public:
  Signal() : core_(std::make_shared<Core>()) {}
  ~Signal() {
    for (auto& s : core_->slots) s->live = false;
  }
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  /// Adds a listener at the end of the order.
  Connection connect(std::function<void(Args...)> fn) {
    auto slot = std::make_shared<Slot>();
    slot->fn = std::move(fn);
    core_->slots.push_back(slot);
    return Connection(core_, slot);
  }

  /// Calls every listener, in order, synchronously.
  void emit(Args... args) const {
    if (core_->slots.empty()) return;
    auto snapshot = core_->slots;
    for (auto& s : snapshot)
      if (s->live) s->fn(args...);
  }
  void operator()(Args... args) const { emit(std::forward<Args>(args)...); }

  bool hasListeners() const { return !core_->slots.empty(); }
  std::size_t listenerCount() const { return core_->slots.size(); }
  void disconnectAll() {
    for (auto& s : core_->slots) s->live = false;
    core_->slots.clear();
  }

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace engine
