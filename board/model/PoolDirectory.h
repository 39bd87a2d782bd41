#pragma once
// Bounds-checked lookup in a list of pools indexed by an enumeration value.
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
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

/// Initializes every live pool of the lists.
inline void initializePools(std::initializer_list<const PoolList*> lists) {
  for (const PoolList* l : lists)
    for (const auto& p : *l)
      if (p) p->Initialize();
}
