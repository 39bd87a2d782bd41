#pragma once
// Whether the process runs without a display or sound device (tests, CI).
#include <cstdlib>
#include <cstring>

namespace engine::os {

/// True when QM_HEADLESS=1 is set; platform services then use in-process
/// stand-ins instead of SDL.
inline bool headless() {
  const char* v = std::getenv("QM_HEADLESS");
  return v && std::strcmp(v, "1") == 0;
}

/// True when the named SDL driver variable (SDL_AUDIODRIVER, SDL_VIDEODRIVER)
/// asks for the "dummy" driver.
inline bool dummyDriver(const char* variable) {
  const char* v = std::getenv(variable);
  return v && std::strcmp(v, "dummy") == 0;
}

}  // namespace engine::os
