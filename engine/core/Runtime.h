#pragma once
// Runtime: the scene tree, the frame loop's phases, scenes by name, services.
//
// Frame order (tick):
//   1. time advances; Input phase hooks (backends poll input)
//   2. start() of components waiting for their first frame
//   3. update(dt) of every enabled component on an active object, tree order
//   4. routines whose waits are over
//   5. LateUpdate phase hooks (tweens)
//   6. the main-thread dispatcher (network replies)
//   7. Render phase hooks
//   8. routines waiting for the end of the frame
//   9. deferred destruction (destroy() calls of this frame and due delays)
//  10. a pending scene load
// One Runtime is "current" per thread at a time (the newest one constructed);
// static facades of the game (singletons, the sound player) reach it through
// Runtime::current().
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"

namespace engine {

/// A scene-object factory: fills a fresh, not yet active object. Instances are
/// activated (awake, onEnable) only after the builder has finished.
struct Template {
  std::string name;
  std::function<void(GameObject&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

/// Builds a scene's objects; stands in for an editor's scene file.
using SceneBuilder = std::function<void(Runtime&)>;

/// Base of engine-wide services (tweens, input, audio, store...). Destroyed
/// after every scene object, in reverse order of creation.
class Service {
 public:
  static constexpr double kNever = 1e30;
  virtual ~Service() = default;
  /// Seconds of game time until this service next needs a frame (0: the next
  /// one; kNever: not until something else happens). See Runtime::secondsUntilDue.
  virtual double secondsUntilDue() const { return kNever; }
  /// For traces and logs.
  virtual const char* name() const { return "unnamed"; }
};

class Runtime;

namespace detail {
/// A number per service type, handed out on first use: the index of the type
/// in every runtime's service table (a lookup is an index, not a search).
std::size_t newServiceSlot();
template <class T>
std::size_t serviceSlot() {
  static const std::size_t slot = newServiceSlot();
  return slot;
}

/// An interface whose declaring library gives it a default implementation.
template <class I>
concept HasSlotDefault = requires(Runtime& rt) {
  { I::makeDefault(rt) } -> std::convertible_to<std::unique_ptr<I>>;
};
template <class I>
struct SlotDefault;
template <class I>
struct SlotOwned;
template <class E>
struct EventSignal;
/// use<I>() found nothing provided and I has no default: logs it and stops.
[[noreturn]] void nothingProvides(const std::type_info& interface);
}  // namespace detail

/// While alive, the main loop ticks at the target frame rate even when
/// nothing else is due (frame-based work: a descent that moves every frame).
/// Move-only; releasing it lets an idle loop sleep again.
class SteadyFrames {
 public:
  SteadyFrames() = default;
  SteadyFrames(SteadyFrames&& o) noexcept : count_(std::exchange(o.count_, nullptr)) {}
  SteadyFrames& operator=(SteadyFrames&& o) noexcept {
    if (this != &o) {
      release();
      count_ = std::exchange(o.count_, nullptr);
    }
    return *this;
  }
  SteadyFrames(const SteadyFrames&) = delete;
  SteadyFrames& operator=(const SteadyFrames&) = delete;
  ~SteadyFrames() { release(); }
  /// Ends the request (idempotent).
  void release() {
    if (count_) --*count_;
    count_ = nullptr;
  }
  bool held() const { return count_ != nullptr; }

 private:
  friend class Runtime;
  explicit SteadyFrames(std::shared_ptr<int> count) : count_(std::move(count)) { ++*count_; }
  std::shared_ptr<int> count_;
};

/// Base of a per-runtime event type, declared where it is raised:
/// `struct LevelStartedEvent : engine::Event<int> {};`. Its signal is
/// Runtime::signal<LevelStartedEvent>(), one per runtime.
template <class... Args>
struct Event {
  using SignalType = Signal<Args...>;
};

enum class FramePhase { Input, LateUpdate, Render, Quit };

enum class SiblingPlace { Last, First };

class Runtime {
 public:
  explicit Runtime(std::unique_ptr<WallClock> clock = nullptr);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The current runtime; asserts that one exists.
  static Runtime& current();
  static Runtime* currentOrNull();

  // ---- objects --------------------------------------------------------------
  /// A new active object under `parent` (null: a root of the loaded scene).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// A new object built by `t`, placed under `parent` as first or last child,
  /// keeping its local layout.
  GameObject& instantiate(const Template& t, GameObject* parent = nullptr, SiblingPlace place = SiblingPlace::Last);
  /// Destroys `obj` and its subtree at the end of this frame, or after
  /// `delaySeconds` of game time.
  void destroy(GameObject& obj, float delaySeconds = 0);
  void destroy(Component& c);

  /// First component of type T on an active object, loaded scene first, then
  /// the kept-alive objects; depth-first in tree order.
  template <class T>
  T* findFirst(bool includeInactive = false) const {
    for (GameObject* root : {sceneRoot_.get(), keptRoot_.get()})
      for (auto& ch : root->children_)
        if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* root : {sceneRoot_.get(), keptRoot_.get()})
      for (auto& ch : root->children_) ch->collectInChildren<T>(out, includeInactive);
    return out;
  }
  /// First active object with this name, at any depth.
  GameObject* findObject(std::string_view name) const;
  /// Root objects of the loaded scene, then the kept-alive roots.
  std::vector<GameObject*> roots() const;

  // ---- scenes ---------------------------------------------------------------
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(const std::string& name) const { return scenes_.count(name) > 0; }
  /// Replaces the loaded scene at the end of this frame: every object not kept
  /// alive is destroyed, then the builder runs. Unknown names log an error.
  void loadScene(const std::string& name);
  /// Loads now; for start-up and tests outside a frame. Called during a frame
  /// it acts like loadScene (the caller could otherwise be torn down under itself).
  void loadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }

  // ---- time and loop --------------------------------------------------------
  const FrameTime& time() const { return time_; }
  void setTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
  /// See FrameTime::idleFrameRate; the loaded scene's builder sets it.
  void setIdleFrameRate(int fps) { time_.idleFrameRate = fps; }
  WallClock& clock() const { return *clock_; }
  void setClock(std::unique_ptr<WallClock> clock);
  /// Runs one frame of `dt` seconds.
  void tick(float dt);
  bool inFrame() const { return inFrame_; }

  /// Seconds of game time from this frame until the next frame has work:
  /// 0 when the next frame is needed (components waiting to start, a scene
  /// load, queued main-thread work, routines waiting a frame or a condition,
  /// a frame requested, steady frames held, a service that answers 0);
  /// otherwise the nearest timed routine wait, delayed destruction or service
  /// due time; Service::kNever when nothing is scheduled. The main loop
  /// sleeps until then (or the next input event) instead of ticking.
  /// Components' update() is not called while it sleeps: work that needs
  /// every frame holds SteadyFrames, or calls requestFrame() each frame;
  /// work that counts time asks for its next frame with requestFrameIn().
  double secondsUntilDue() const;
  /// What makes a frame due within `within` seconds, for tracing a screen
  /// that does not sleep ("" when nothing is): a cause due at once, else the
  /// nearest timed one, with its time.
  std::string dueReason(double within = 0) const;
  /// The next frame is due at once (cleared by the next tick).
  void requestFrame() { frameRequested_ = true; }
  /// A frame is due `seconds` of game time from now (0: the next one), for
  /// work in update() that counts time (a countdown): the loop sleeps at most
  /// until then. The nearest of several requests holds; each is kept until a
  /// frame reaches its time.
  void requestFrameIn(double seconds);
  /// Steady frames until the returned handle is released or destroyed.
  [[nodiscard]] SteadyFrames holdSteadyFrames() { return SteadyFrames(steadyHolds_); }
  bool steadyFramesHeld() const { return *steadyHolds_ > 0; }

  /// Application focus lost (true) or regained (false): onApplicationPause to
  /// every awoken component. Repeats of the same state are ignored.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  /// Asks the main loop to stop after this frame.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Quit sequence: onApplicationQuit to every awoken component, then the Quit
  /// phase hooks (store flush), then every object is destroyed. Idempotent.
  void shutdown();
  bool shutDown() const { return shutDown_; }

  // ---- hooks, services, routines --------------------------------------------
  /// Hook for a frame phase; `order` sorts hooks of one phase (lower first).
  Connection onPhase(FramePhase phase, std::function<void(float)> fn, int order = 0);

  template <class T, class... Args>
  T& addService(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    const std::size_t slot = detail::serviceSlot<T>();
    if (slot >= serviceBySlot_.size()) serviceBySlot_.resize(slot + 1, nullptr);
    serviceBySlot_[slot] = s.get();
    services_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* findService() const {
    const std::size_t slot = detail::serviceSlot<T>();
    return slot < serviceBySlot_.size() ? static_cast<T*>(serviceBySlot_[slot]) : nullptr;
  }
  /// The service of type T, created with its default constructor (or one
  /// taking Runtime&) on first use.
  template <class T>
  T& service() {
    if (auto* s = findService<T>()) return *s;
    if constexpr (std::is_constructible_v<T, Runtime&>)
      return addService<T>(*this);
    else
      return addService<T>();
  }

  // Interface slots: one implementation of interface I per runtime, found by
  // type (the service index). The library that declares I may give it a
  // default, a `static std::unique_ptr<I> makeDefault(Runtime&)` on I, made on
  // the first use<I>() that finds nothing provided and owned by the runtime.
  // The assembly (or an implementer as it starts) provides the real one.
  // Main thread only. How to add one: CONTRIBUTING.md, "Interface slots".

  /// `impl` serves I from now on, replacing an earlier one. Not owned: the
  /// implementer withdraws it before it goes.
  template <class I>
  void provide(I& impl) {
    const std::size_t slot = detail::serviceSlot<I>();
    if (slot >= interfaceBySlot_.size()) interfaceBySlot_.resize(slot + 1, nullptr);
    interfaceBySlot_[slot] = &impl;
  }
  /// `impl` serves I, owned by the runtime: it goes with the services (newest
  /// first), or when I is provided with another owned implementation.
  template <class I>
  I& provide(std::unique_ptr<I> impl) {
    auto& owned = service<detail::SlotOwned<I>>();
    owned.impl = std::move(impl);
    provide<I>(*owned.impl);
    return *owned.impl;
  }
  /// Empties the slot of I if `impl` still serves it (the default serves again).
  template <class I>
  void withdraw(const I& impl) {
    if (provided<I>() == &impl) interfaceBySlot_[detail::serviceSlot<I>()] = nullptr;
  }
  /// The implementation provided for I, or null (defaults do not count).
  template <class I>
  I* provided() const {
    const std::size_t slot = detail::serviceSlot<I>();
    return slot < interfaceBySlot_.size() ? static_cast<I*>(interfaceBySlot_[slot]) : nullptr;
  }
  /// The implementation of I: the provided one, else I's default. With
  /// neither, a programming error: the line names I and the program stops.
  template <class I>
  I& use() {
    if (I* p = provided<I>()) return *p;
    if constexpr (detail::HasSlotDefault<I>)
      return *service<detail::SlotDefault<I>>().impl;
    else
      detail::nothingProvides(typeid(I));
  }

  /// The runtime's signal of event type E (see Event), made on first use;
  /// listeners connected to it never hear another runtime's raises.
  template <class E>
  typename E::SignalType& signal() {
    return service<detail::EventSignal<E>>().signal;
  }

  RoutineScheduler& routines() { return routines_; }
  /// A routine owned by the runtime itself (stops only at shutdown).
  RoutineHandle startRoutine(Routine r) { return routines_.start(std::move(r), nullptr); }
  Dispatcher& dispatcher() { return dispatcher_; }

  /// Changes whenever an object is added, removed, moved or reordered,
  /// activated or deactivated, or a component added, enabled, disabled or
  /// destroyed: lists of components in tree order kept while it stays the same
  /// hold only live, enabled components of active objects.
  std::uint64_t treeVersion() const { return treeVersion_; }

  /// Number of live objects (for tests and benchmarks).
  std::size_t objectCount() const;

 private:
  friend class GameObject;
  friend class Component;

  struct PendingDestroy {
    Ref<GameObject> obj;
    Ref<Component> comp;
    double dueTime;
  };

  void runPhase(FramePhase p, float dt);
  void startPending();
  void updateAll(float dt);
  void processDestroys(bool all, const char* during);
  void destroyObjectNow(GameObject& obj);
  void teardown(GameObject& obj);
  void destroyComponentNow(Component& c);
  void performSceneLoad(const std::string& name);
  void broadcast(const std::function<void(Component&)>& fn);
  void collectComponents(GameObject& g, std::vector<Ref<Component>>& out, bool activeOnly);
  void treeChanged() { ++treeVersion_; }
  // Started from the next frame on, never in the frame that enabled it.
  void scheduleStart(Component& c) { pendingStart_.push_back({Ref<Component>(&c), time_.frameCount + 1}); }

  std::unique_ptr<WallClock> clock_;
  FrameTime time_;
  RoutineScheduler routines_;
  Dispatcher dispatcher_;
  std::unique_ptr<GameObject> sceneRoot_, keptRoot_, stagingRoot_;
  std::map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  struct PendingStart {
    Ref<Component> comp;
    std::uint64_t fromFrame;
  };
  std::vector<PendingStart> pendingStart_;
  std::vector<PendingDestroy> pendingDestroy_;
  // Enabled components on active objects in tree order, as of updateVersion_,
  // and the same as plain pointers.
  std::vector<Ref<Component>> updateList_;
  std::vector<Component*> updatePointers_;
  std::uint64_t treeVersion_ = 1, updateVersion_ = 0;
  std::map<FramePhase, std::map<int, std::unique_ptr<Signal<float>>>> phases_;
  std::vector<std::unique_ptr<Service>> services_;
  std::vector<Service*> serviceBySlot_;  // by detail::serviceSlot<T>()
  std::vector<void*> interfaceBySlot_;   // I*, by detail::serviceSlot<I>()
  bool inFrame_ = false;
  // What makes the next frame due at once: a flag's description, or null.
  const char* dueAtOnce() const;
  // A component that waits for its first frame, or null.
  const Component* waitingToStart() const;
  bool frameRequested_ = false;
  double frameRequestedAt_ = Service::kNever;  // game time
  std::shared_ptr<int> steadyHolds_ = std::make_shared<int>(0);
  bool paused_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  Runtime* previous_ = nullptr;
};

namespace detail {
/// Holds I's default for one runtime.
template <class I>
struct SlotDefault final : Service {
  explicit SlotDefault(Runtime& rt) : impl(I::makeDefault(rt)) {}
  std::unique_ptr<I> impl;
  const char* name() const override { return "interface default"; }
};
/// Holds an implementation of I that the runtime owns; withdraws it as it goes.
template <class I>
struct SlotOwned final : Service {
  explicit SlotOwned(Runtime& r) : rt(r) {}
  ~SlotOwned() override {
    if (impl) rt.withdraw<I>(*impl);
  }
  Runtime& rt;
  std::unique_ptr<I> impl;
  const char* name() const override { return "provided interface"; }
};
/// Holds the signal of event type E for one runtime.
template <class E>
struct EventSignal final : Service {
  typename E::SignalType signal;
  const char* name() const override { return "event"; }
};
}  // namespace detail

}  // namespace engine
