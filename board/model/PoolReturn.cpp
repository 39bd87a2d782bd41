#include "board/model/PoolReturn.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "foundation/events/ObjectPool.h"

void returnToPool(engine::GameObject* obj) {
  if (!obj) return;
  auto* pooled = obj->getComponent<PooledObject>();
  std::vector<engine::GameObject*> overlays;
  for (std::size_t i = 0; i < obj->childCount(); ++i)
    if (obj->child(i)->getComponent<PooledObject>()) overlays.push_back(obj->child(i));
  for (auto* o : overlays) returnToPool(o);
  if (!pooled || !pooled->Pool) {
    obj->runtime().destroy(*obj);
    return;
  }
  ObjectPool* pool = pooled->Pool;
  pool->ReturnObject(obj);
  if (obj->parent() != &pool->gameObject()) obj->setParent(&pool->gameObject(), false);
}
