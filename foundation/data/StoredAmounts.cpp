/*
 * Reads stored amounts through a range clamp, leaving the stored value itself unchanged.
 */
#include "foundation/data/StoredAmounts.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace stored_amounts {

namespace {
// The keys already reported in this runtime.
struct Reported : engine::Service {
  std::set<std::string, std::less<>> keys;
};
}  // namespace

int read(std::string_view key, Range range) {
  const int stored = engine::prefs().getInt(key);
  const int value = std::clamp(stored, range.lo, range.hi);
  // The comparison comes first, so only keys with bad values are remembered; emplace reports true
  // just once per key. Stars stored as 7 read as 3.
  if (value != stored && engine::Runtime::current().service<Reported>().keys.emplace(key).second)
    engine::log::warn("Stored data: {} holds {}, outside {} to {}; read as {}", key, stored, range.lo, range.hi, value);
  return value;
}

}  // namespace stored_amounts
