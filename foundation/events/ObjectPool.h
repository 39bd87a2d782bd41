#pragma once
// A pool of pre-created scene objects made from one template.
//
// Instances are children of the pool's object. GetObject hands out an active
// instance (the most recently returned one first, else a new one: the pool
// grows without bound); ReturnObject deactivates an instance and keeps it for
// reuse; Reset takes back every active instance of this pool still under the
// pool's object. Each return starts the instance's next generation, so an
// engine::Ref taken while it was out reads empty afterwards, also once it is
// out again as something else; the references its template made between its
// own parts stay. Main thread only.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

class ObjectPool;

/// Added by the pool to each of its instances: the way back to the pool.
class PooledObject : public engine::Component {
 public:
  /// The pool that made the instance; null once that pool is destroyed (an
  /// instance moved out from under its pool can outlive it).
  engine::Ref<ObjectPool> Pool;
  /// Gives the instance back to its pool, or destroys it when the pool is gone.
  void ReturnToPool();
};

class ObjectPool : public engine::Component {
 public:
  /// What every instance is made from.
  engine::Template templateObject;
  /// How many instances Initialize creates.
  int InitialSize = 0;

  /// Fills the stack with InitialSize inactive instances.
  void Initialize();
  /// An active instance.
  engine::GameObject* GetObject();
  /// Deactivates `obj` and keeps it for reuse (once, even if given back twice).
  void ReturnObject(engine::GameObject* obj);
  /// Takes back every active instance of this pool under the pool's object.
  void Reset();

  /// Instances waiting on the stack (tests).
  std::size_t available() const { return instances.size(); }
  /// Instances this pool has made so far.
  int created() const { return created_; }

 private:
  engine::GameObject* createInstance();

  std::vector<engine::Ref<engine::GameObject>> instances;
  int created_ = 0;
};
