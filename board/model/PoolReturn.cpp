/*
 * Gives an object back depth first: direct children that are pooled go before it, each by the same
 * routine.
 */
#include "board/model/PoolReturn.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "foundation/events/ObjectPool.h"

void returnToPool(engine::GameObject* obj) {
  if (!obj) return;
  auto* pooled = obj->getComponent<PooledObject>();
  std::vector<engine::GameObject*> overlays;
  // Collected first, because returning a child can reparent it and shift the indices of this loop.
  for (std::size_t i = 0; i < obj->childCount(); ++i)
    if (obj->child(i)->getComponent<PooledObject>()) overlays.push_back(obj->child(i));
  for (auto* o : overlays) returnToPool(o);
  ObjectPool* pool = pooled ? pooled->Pool.get() : nullptr;
  if (!pool) {
    obj->runtime().destroy(*obj);  // not pooled, or its pool is gone
    return;
  }
  pool->ReturnObject(obj);
  // The false argument belongs to setParent; an object already under its pool is left there.
  if (obj->parent() != &pool->gameObject()) obj->setParent(&pool->gameObject(), false);
}

void stopTweensOf(engine::GameObject& obj) {
  if (auto* tweens = obj.runtime().findService<engine::tween::TweenManager>()) tweens->killTweensOf(obj);
}
