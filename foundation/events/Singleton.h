#pragma once
// Base of the long-lived managers.
//
// Instance() answers the one T: the one already held, else the first T found
// in the loaded scene or the kept-alive set, else a new kept-alive object named
// "<full type name> (Singleton)" carrying a fresh T (its awake runs at once).
// A manager that asks for its own Instance() while it is being made (from its
// awake or onEnable, directly or through another manager) gets the instance
// under construction; asking from its constructor, before it exists, is a
// programming error (asserted; null and an error line without asserts).
// Once the application quits, or the held instance itself is destroyed, the
// manager is shut down for the rest of the run: Instance() logs
// "[Singleton] Instance '<name>' already destroyed. Returning null." and
// answers null. Destroying another T (a duplicate, a scene copy) does not shut
// the manager down.
//
// The state lives per Runtime, so each test's runtime starts fresh.
#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace singleton {

/// Per-runtime singleton bookkeeping.
class Registry : public engine::Service {
 public:
  struct Slot {
    bool shuttingDown = false;
    engine::Ref<engine::Component> instance;
    engine::GameObject* creating = nullptr;  // the object whose manager is being made
  };
  Slot& slot(std::type_index t) { return slots_[t]; }

 private:
  std::map<std::type_index, Slot> slots_;
};

inline std::string demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace singleton

template <class T>
class Singleton : public engine::Component {
 public:
  /// The one instance, or null after shutdown (or with no runtime).
  static T* Instance() {
    engine::Runtime* rt = engine::Runtime::currentOrNull();
    if (!rt) return nullptr;
    auto& slot = rt->service<singleton::Registry>().slot(typeid(T));
    if (slot.shuttingDown || rt->shutDown()) {
      engine::log::warn("[Singleton] Instance '{}' already destroyed. Returning null.", TypeName());
      return nullptr;
    }
    std::lock_guard lock(m_Lock);  // re-entrant: creation may ask again
    if (slot.creating) return underConstruction(slot);
    if (!slot.instance) {
      T* found = rt->findFirst<T>();
      if (!found) {
        auto& obj = rt->createObject(TypeName() + " (Singleton)");
        obj.dontDestroyOnLoad();
        struct Creating {
          singleton::Registry::Slot& s;
          ~Creating() { s.creating = nullptr; }
        } creating{slot};
        slot.creating = &obj;
        found = &obj.addComponent<T>();
      }
      slot.instance = engine::Ref<engine::Component>(found);
    }
    return static_cast<T*>(slot.instance.get());
  }

  static bool IsShuttingDown() {
    engine::Runtime* rt = engine::Runtime::currentOrNull();
    return !rt || rt->shutDown() || rt->service<singleton::Registry>().slot(typeid(T)).shuttingDown;
  }

  /// T's full name, namespace included.
  static std::string TypeName() { return singleton::demangle(typeid(T).name()); }

 protected:
  /// Hooks for managers; the base does its bookkeeping first.
  virtual void onManagerDestroy() {}
  virtual void onManagerQuit() {}

  void onApplicationQuit() final {
    slot().shuttingDown = true;
    onManagerQuit();
  }
  void onDestroy() final {
    auto& s = slot();
    if (s.instance.get() == this || s.instance.identity() == this) s.shuttingDown = true;
    onManagerDestroy();
  }

 private:
  singleton::Registry::Slot& slot() { return runtime().template service<singleton::Registry>().slot(typeid(T)); }
  static T* underConstruction(singleton::Registry::Slot& slot) {
    T* made = slot.creating->getComponent<T>();
    if (!made) {
      engine::log::error("[Singleton] Instance '{}' asked for from its own constructor", TypeName());
      assert(!"[Singleton] Instance() asked for from the manager's own constructor; ask from awake() or later");
    }
    return made;
  }

  static inline std::recursive_mutex m_Lock;
};
