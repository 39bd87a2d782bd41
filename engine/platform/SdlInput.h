#pragma once
// Turns SDL events into engine::Input calls and window-state changes.
//
// Mouse and touch are one pointer: the left button or the first finger down
// owns it until released; SDL's mouse events synthesised from touches are
// ignored. Positions are converted to logical screen pixels through the
// Screen's window mapping. Escape, the Android back key and the mouse's back
// button (X1) each give both Key::Back and Key::Escape.
#include <SDL.h>

#include <optional>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine::platform {

/// What one event asks of the main loop besides input.
struct WindowEffects {
  bool quit = false;
  bool redraw = false;         ///< resized or exposed
  std::optional<bool> paused;  ///< minimised / focus lost (true), back (false)
  std::optional<bool> minimized;
};

class SdlInput {
 public:
  /// Applies `e` to `input`; window events are reported in `fx`.
  void handle(const SDL_Event& e, Input& input, const Screen& screen, WindowEffects& fx);

 private:
  enum class Owner { None, Mouse, Finger };
  Owner owner_ = Owner::None;
  SDL_FingerID finger_ = 0;
};

}  // namespace engine::platform
