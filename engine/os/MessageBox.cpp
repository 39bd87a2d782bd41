/*
 * Shows a blocking SDL error box only after ruling out headless mode, the dummy video driver and a
 * session where DISPLAY and WAYLAND_DISPLAY are both unset or empty.
 */
#include "engine/os/MessageBox.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/os/Headless.h"

namespace engine::os {

bool showErrorBox(const std::string& title, const std::string& text) {
  if (headless() || dummyDriver("SDL_VIDEODRIVER")) return false;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) return false;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace engine::os
