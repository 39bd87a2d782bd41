/*
 * Asks the C library for the local zone's offset from UTC at the given instant, daylight saving
 * included.
 */
#include "engine/core/Time.h"

#include <ctime>

namespace engine {

std::chrono::seconds SystemWallClock::localOffset(SystemTime at) const {
  std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm local{};
  localtime_r(&t, &local);
  return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace engine
