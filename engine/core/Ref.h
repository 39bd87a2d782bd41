#pragma once
// Liveness of engine objects and weak references to them.
//
// Every GameObject and Component is an Object. Its liveness turns false when
// the engine actually destroys it (at the end of the frame in which destroy()
// was called, or when its Runtime is torn down). A Ref<T> holds a plain
// pointer plus that liveness, so a late callback to a closed panel finds
// "none" instead of freed memory.
//
// Generations, for objects that are reused (an object pool's instances): the
// pool starts a new generation of an instance each time it comes back
// (GameObject::startNewGeneration). A Ref taken in generation 1 or later reads
// empty once its object is in another generation, so a handle to a pooled
// bubble that went back to its pool, and may have come out as another bubble,
// is empty. A Ref taken in generation 0 (before any pool took the object in:
// the references a template builds between its own parts) ignores
// generations.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;

/// What a handle reads about its object.
struct Liveness {
  bool alive = true;
  std::uint32_t generation = 0;
};

class Object {
 public:
  Object() : life_(std::make_shared<Liveness>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Shared flag that stays readable after this object is gone.
  std::shared_ptr<const bool> aliveToken() const { return {life_, &life_->alive}; }
  /// The liveness block handles share.
  std::shared_ptr<const Liveness> liveness() const { return life_; }
  /// 0 until an object pool first takes the object in; see the header comment.
  std::uint32_t generation() const { return life_->generation; }

 protected:
  void markDead() { life_->alive = false; }

 private:
  friend class GameObject;
  void setGeneration(std::uint32_t g) { life_->generation = g; }

  std::shared_ptr<Liveness> life_;
};

/// Non-owning reference to an engine object; reads as null once it is
/// destroyed, or once it is in another generation than the one it was taken in
/// (see the header comment).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p)
      : ptr_(p),
        life_(p ? static_cast<const Object*>(p)->liveness() : nullptr),
        generation_(p ? static_cast<const Object*>(p)->generation() : 0) {}
  Ref(T& p) : Ref(&p) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
      : ptr_(o.get()), life_(o.get() ? o.liveness() : nullptr), generation_(o.get() ? o.generationTaken() : 0) {}

  /// The object, or null when none was set, it has been destroyed or it has
  /// started another generation.
  T* get() const {
    return (life_ && life_->alive && (generation_ == 0 || generation_ == life_->generation)) ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
    generation_ = 0;
  }
  /// True when both name the same object (dead or alive).
  bool sameAs(const T* p) const { return ptr_ == p; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  /// The object's liveness flag (not its generation): for owners that only
  /// need to know the memory is still there (tweens).
  std::shared_ptr<const bool> token() const {
    return life_ ? std::shared_ptr<const bool>(life_, &life_->alive) : nullptr;
  }
  std::shared_ptr<const Liveness> liveness() const { return life_; }
  /// The generation this handle was taken in (0: it ignores generations).
  std::uint32_t generationTaken() const { return generation_; }
  /// The raw pointer even if the object is gone; for identity only, never dereference.
  const T* identity() const { return ptr_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<const Liveness> life_;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
