#include "foundation/events/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"

engine::GameObject* ObjectPool::createInstance() {
  engine::GameObject& obj = runtime().instantiate(templateObject, nullptr);
  obj.addComponent<PooledObject>().Pool = this;
  obj.setParent(&gameObject(), true);
  obj.startNewGeneration();  // handles taken from now on are checked; the template's own are not
  ++created_;
  return &obj;
}

void ObjectPool::Initialize() {
  for (int i = 0; i < InitialSize; ++i) {
    engine::GameObject* obj = createInstance();
    obj->setActive(false);
    instances.emplace_back(obj);
  }
}

engine::GameObject* ObjectPool::GetObject() {
  while (!instances.empty()) {
    engine::GameObject* obj = instances.back().get();
    instances.pop_back();
    // An idle object destroyed while it waited is discarded, and the loop tries the next one.
    if (obj && !obj->destroyPending()) {
      obj->setActive(true);
      return obj;
    }
  }
  engine::GameObject* obj = createInstance();
  obj->setActive(true);
  return obj;
}

void ObjectPool::ReturnObject(engine::GameObject* obj) {
  if (!obj) return;
  const bool held = std::any_of(instances.begin(), instances.end(), [&](const auto& r) { return r.get() == obj; });
  obj->setActive(false);
  if (held) return;
  // What the instance was ends here: every handle taken while it was out reads empty.
  obj->startNewGeneration();
  instances.emplace_back(obj);
}

void PooledObject::ReturnToPool() {
  if (ObjectPool* pool = Pool.get())
    pool->ReturnObject(&gameObject());
  else
    runtime().destroy(gameObject());
}

void ObjectPool::Reset() {
  // Only this pool's instances: another pool's object nested here stays.
  std::vector<engine::Ref<engine::GameObject>> active;
  for (PooledObject* p : gameObject().getComponentsInChildren<PooledObject>(false))
    if (p->Pool == this && p->gameObject().activeInHierarchy()) active.emplace_back(&p->gameObject());
  // An entry whose object has gone gives null, which ReturnObject() ignores.
  for (auto& r : active) ReturnObject(r.get());
}
