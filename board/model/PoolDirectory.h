#pragma once
// Bounds-checked lookup in a list of pools indexed by an enumeration value.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "foundation/events/GameTypes.h"
#include "foundation/events/ObjectPool.h"

using PoolList = std::vector<engine::Ref<ObjectPool>>;

/// The pool at the value of `e` (no offset), or null with a log line naming
/// the directory and the value when the list has no live pool there.
template <class E>
ObjectPool* poolAt(const PoolList& list, E e, std::string_view directory) {
  const int i = static_cast<int>(e);
  ObjectPool* pool =
      (i >= 0 && static_cast<std::size_t>(i) < list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
  if (!pool) {
    const std::string_view name = EnumName(e);
    engine::log::error("{}: no pool for {} ({})", directory, name.empty() ? std::string_view("value") : name, i);
  }
  return pool;
}

/// A pool of `initialSize` instances of `t`, on a child "<name>Pool" of
/// `parent`; none for an empty template.
inline engine::Ref<ObjectPool> makePool(engine::GameObject& parent, engine::Template t, int initialSize) {
  if (!t) return {};
  engine::GameObject& obj = parent.runtime().createObject(t.name + "Pool", &parent);
  auto& pool = obj.addComponent<ObjectPool>();
  pool.templateObject = std::move(t);
  pool.InitialSize = initialSize;
  return engine::Ref<ObjectPool>(&pool);
}

/// One pool per value of E, in order, each of the template `make(value)`.
template <class E, class Make>
PoolList makePools(engine::GameObject& parent, int initialSize, Make make) {
  PoolList list;
  for (int i = 0; i < EnumInfo<E>::count; ++i) list.push_back(makePool(parent, make(static_cast<E>(i)), initialSize));
  return list;
}

/// Initializes every live pool of the lists.
inline void initializePools(std::initializer_list<const PoolList*> lists) {
  for (const PoolList* l : lists)
    for (const auto& p : *l)
      if (p) p->Initialize();
}
