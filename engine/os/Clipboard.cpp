/*
 * Keeps a process-local copy of each text set, so reads still have an answer once the system
 * clipboard fails.
 */
#include "engine/os/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/os/Headless.h"

namespace engine::os {

Clipboard::Clipboard() : system_(!headless() && SDL_WasInit(SDL_INIT_VIDEO) != 0) {}

void Clipboard::setText(const std::string& text) {
  local_ = text;
  if (!system_) return;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    log::warn("Clipboard: could not set the system clipboard ({}); keeping the text in the process", SDL_GetError());
    // Permanent for this object: later calls use local_ alone.
    system_ = false;
  }
}

std::string Clipboard::text() const {
  if (!system_) return local_;
  char* raw = SDL_GetClipboardText();
  if (!raw) return local_;
  std::string out(raw);
  // SDL allocated the string, so SDL must free it.
  SDL_free(raw);
  return out;
}

}  // namespace engine::os
