#pragma once
// Routines: C++20 coroutines that wait and then go on, driven by the frame loop.
//
//   engine::Routine blink(Sprite& s) {
//     for (;;) { s.toggle(); co_await engine::WaitSeconds{0.5f}; }
//   }
//   handle = component.startRoutine(blink(sprite));
//
// Contract:
// - startRoutine runs the body at once, up to its first wait.
// - A routine belongs to the component that started it. It stops (its frame is
//   destroyed, locals run their destructors) when the component is destroyed or
//   its GameObject is deactivated; disabling only the component does not stop it.
//   Starting one on an inactive object logs a warning and does nothing.
// - Waits resume in the frame loop's routine pass (after component updates):
//   WaitSeconds in the first frame whose game time reaches the end, NextFrame in
//   the next frame, EndOfFrame after rendering in the current frame, WaitUntil in
//   the first pass where the predicate holds, `co_await future` once it is set.
// - `co_await otherRoutine()` runs the child inline and resumes when it ends.
// - An exception escaping a routine is logged with the owner's name.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class RoutineScheduler;

namespace detail {
enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

struct RoutineState {
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;  // innermost running coroutine
  WaitKind wait = WaitKind::None;
  double wakeTime = 0;
  unsigned long long wakeFrame = 0;
  std::function<bool()> until;
  bool untilPolled = true;  // false: a future, set on the main thread (which asks for a frame)
  Ref<Component> owner;
  bool hasOwner = false;
  std::string ownerName;
  bool running = false;  // inside resume()
  bool done = false;
  bool stopped = false;
  std::exception_ptr error;
  RoutineScheduler* scheduler = nullptr;
};
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<detail::RoutineState> state;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          if (p.state) p.state->leaf = p.continuation;
          return p.continuation;
        }
        if (p.state) {
          p.state->done = true;
          p.state->error = p.error;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  bool valid() const { return static_cast<bool>(h_); }

  /// Awaiting a routine from another runs it as a child.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) {
      auto& cp = child.promise();
      cp.continuation = parent;
      cp.state = parent.promise().state;
      if (cp.state) cp.state->leaf = child;
      return child;
    }
    void await_resume() {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{h_}; }

  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

/// Handle of a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : s_(std::move(s)) {}
  /// True while the routine has neither finished nor been stopped.
  bool running() const {
    auto s = s_.lock();
    return s && !s->done && !s->stopped;
  }
  /// Stops it now (safe from inside the routine itself and when already over).
  void stop();
  void reset() { s_.reset(); }
  explicit operator bool() const { return running(); }

 private:
  std::weak_ptr<detail::RoutineState> s_;
};

// ---- waits -----------------------------------------------------------------

namespace detail {
template <class F>
struct WaitAwaiter {
  F setup;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { setup(*h.promise().state); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time (0 or less waits for the next routine pass).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Waits until the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Waits until the end of the current frame (after rendering, before deferred
/// destruction and scene loads).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Waits until `pred` is true, checked once per routine pass.
struct WaitUntil {
  std::function<bool()> pred;
  bool await_ready() const { return pred(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Asks the current thread's runtime, if any, for a frame at once.
void requestFrameOfCurrentRuntime();

/// Result of an asynchronous operation, set once on the main thread.
template <class T>
class Future {
  struct State {
    std::optional<T> value;
  };

 public:
  Future() : s_(std::make_shared<State>()) {}
  bool ready() const { return s_->value.has_value(); }
  void set(T v) {
    if (s_->value) return;
    s_->value = std::move(v);
    requestFrameOfCurrentRuntime();  // the waiting routine goes on in the next frame
  }
  const T& value() const { return *s_->value; }

  auto operator co_await() const {
    struct A {
      std::shared_ptr<State> s;
      bool await_ready() const { return s->value.has_value(); }
      void await_suspend(Routine::Handle h) {
        auto st = s;
        WaitUntil w{[st] { return st->value.has_value(); }};
        w.await_suspend(h);
        h.promise().state->untilPolled = false;
      }
      T await_resume() const { return *s->value; }
    };
    return A{s_};
  }

 private:
  std::shared_ptr<State> s_;
};

}  // namespace engine
