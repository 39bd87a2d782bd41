#pragma once
// The engine object a tween belongs to.
//
// A tween bound to a target is killed silently (no callbacks) once the target
// is destroyed, and is found by killTweensOf(target). A Transform stands for
// its GameObject. `detached` names the explicit choice of no target, for a
// delay or callback that must outlive the object that started it.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::tween {

struct Detached {
  explicit constexpr Detached() = default;
};
/// Tag for "bound to no object".
inline constexpr Detached detached{};

struct TweenTarget {
  const void* id = nullptr;           ///< identity for killTweensOf; never dereferenced
  std::shared_ptr<const bool> alive;  ///< liveness token; null when unbound

  TweenTarget() = default;
  TweenTarget(Detached) {}
  TweenTarget(const Object& o) : id(&o), alive(o.aliveToken()) {}
  TweenTarget(const Object* o) : id(o), alive(o ? o->aliveToken() : nullptr) {}
  TweenTarget(const Transform& t) : TweenTarget(static_cast<const Object&>(t.gameObject())) {}
  template <class T>
  TweenTarget(const Ref<T>& r) : id(static_cast<const Object*>(r.identity())), alive(r.token()) {}

  bool bound() const { return id != nullptr; }
  /// Unbound targets count as alive.
  bool isAlive() const { return !alive || *alive; }
};

}  // namespace engine::tween
