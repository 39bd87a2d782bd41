/*
 * Keeps the table on the heap, so thread-local storage holds just a pointer.
 */
#include "engine/core/ComponentCast.h"

#include <memory>

namespace engine::detail {

CastTable& castTable() {
  thread_local std::unique_ptr<CastTable> table = std::make_unique<CastTable>();
  return *table;
}

}  // namespace engine::detail
