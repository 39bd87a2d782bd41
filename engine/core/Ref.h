#pragma once
// Liveness of engine objects and weak references to them.
//
// Every GameObject and Component is an Object. Its liveness token turns false
// when the engine actually destroys it (at the end of the frame in which
// destroy() was called, or when its Runtime is torn down). A Ref<T> holds a
// plain pointer plus that token, so a late callback to a closed panel or a
// pooled object finds "none" instead of freed memory.
#include <memory>

namespace engine {

class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)) {}
  virtual ~Object() { *alive_ = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Shared flag that stays readable after this object is gone.
  std::shared_ptr<const bool> aliveToken() const { return alive_; }

 protected:
  void markDead() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_;
};

/// Non-owning reference to an engine object; reads as null once it is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), alive_(p ? static_cast<const Object*>(p)->aliveToken() : nullptr) {}
  Ref(T& p) : Ref(&p) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : ptr_(o.get()), alive_(o.get() ? o.token() : nullptr) {}

  /// The object, or null when none was set or it has been destroyed.
  T* get() const { return (alive_ && *alive_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    alive_.reset();
  }
  /// True when both name the same object (dead or alive).
  bool sameAs(const T* p) const { return ptr_ == p; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  std::shared_ptr<const bool> token() const { return alive_; }
  /// The raw pointer even if the object is gone; for identity only, never dereference.
  const T* identity() const { return ptr_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<const bool> alive_;
};

}  // namespace engine
