#pragma once
// Component: a piece of behaviour attached to a GameObject.
//
// Lifecycle contract (each hook is an empty virtual the engine calls; never
// call them yourself):
//   awake()      once, when the component first exists on an object that is
//                active in the hierarchy (at once in addComponent/instantiate,
//                or later at the first activation). Parents before children.
//   onEnable()   each time it becomes enabled and active in the hierarchy
//                (right after awake the first time).
//   start()      once, before its first update: at the beginning of the next
//                update pass after it was first enabled.
//   update(dt)   every frame while enabled and active, in tree order.
//   onDisable()  each time it stops being enabled-and-active, and before onDestroy.
//   onDestroy()  once, when the engine destroys it (end of the frame in which
//                destroy() was called, on a scene load, or at shutdown), only if
//                it had awoken. Children are destroyed before their parent.
//   onApplicationPause(paused), onApplicationQuit(): sent to every awoken component.
// Objects created during a callback get their own awake at once and their start
// in the next update pass; they are not updated in the frame that created them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Runtime& runtime() const;
  /// The owner's name; handy for log lines.
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

  /// Starts a routine owned by this component (see Routine.h for when it stops).
  RoutineHandle startRoutine(Routine r);
  void stopAllRoutines();
  /// Calls `fn` after `seconds` of game time, unless this component stops first.
  RoutineHandle invoke(float seconds, std::function<void()> fn);
  /// Calls `fn` after `firstSeconds`, then every `intervalSeconds`.
  RoutineHandle invokeRepeating(float firstSeconds, float intervalSeconds, std::function<void()> fn);
  /// Keeps a connection until this component is destroyed.
  void own(Connection c) { owned_.emplace_back(std::move(c)); }

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update(float /*dt*/) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Runtime;
  friend class RoutineScheduler;

  // Engine steps: bookkeeping, then the hook.
  void runAwake();
  void runEnable();
  void runDisable(bool deactivating);
  void runDestroy();

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;  // onEnable delivered, onDisable not yet
  bool started_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  int routineCount_ = 0;
  std::vector<ScopedConnection> owned_;
};

}  // namespace engine
