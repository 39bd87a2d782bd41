#pragma once
// Base of the long-lived managers: Instance() finds the one in the scene or
// creates a kept-alive object for it.
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

template <class T>
class Singleton : public engine::Component {
 public:
  /// The manager of the current runtime; null once the runtime shuts down.
  static T* Instance() {
    auto* rt = engine::Runtime::currentOrNull();
    if (!rt || rt->shutDown()) return nullptr;
    if (auto* t = rt->findFirst<T>()) return t;
    auto& go = rt->createObject(std::string(typeid(T).name()) + " (Singleton)");
    go.dontDestroyOnLoad();
    return &go.addComponent<T>();
  }
  static bool IsShuttingDown() {
    auto* rt = engine::Runtime::currentOrNull();
    return !rt || rt->shutDown();
  }

 protected:
  virtual void onManagerDestroy() {}
};
