#pragma once
// componentCast<T>(c): dynamic_cast<T*>(c) for components, remembered per
// concrete type. Where a T sits inside an object depends only on the object's
// concrete type, so one answer holds for every object of that type; a lookup
// then costs a typeid and a table probe instead of a walk of the class
// hierarchy that compares type names. The table is per thread: no locking.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

namespace detail {

struct CastSlot {
  const std::type_info* type = nullptr;    // the component's concrete type
  const std::type_info* target = nullptr;  // T
  std::ptrdiff_t offset = 0;               // from the Component to its T; kNoCast: none
};

/// A direct-mapped table of answers; a collision only costs a real cast.
struct CastTable {
  static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
  static constexpr std::size_t kSlots = 1024;
  CastSlot slots[kSlots];
  CastSlot& slotFor(const std::type_info* type, const std::type_info* target) {
    const std::uint64_t h = (reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) ^
                            (reinterpret_cast<std::uintptr_t>(target) * 0xC2B2AE3D27D4EB4Full);
    return slots[(h >> 40) % kSlots];
  }
};

/// This thread's table, made on first use.
CastTable& castTable();

}  // namespace detail

template <class T>
T* componentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    detail::CastSlot& slot = detail::castTable().slotFor(type, &typeid(T));
    if (slot.type != type || slot.target != &typeid(T)) {
      T* t = dynamic_cast<T*>(c);
      slot.type = type;
      slot.target = &typeid(T);
      slot.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::CastTable::kNoCast;
      return t;
    }
    if (slot.offset == detail::CastTable::kNoCast) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
  }
}

}  // namespace engine
