#pragma once
// Sound effects of board play by clip name. A service of the runtime: by
// default it plays through the SoundPlayer; a test or a tool sets `sink` to
// hear them instead. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"

class BoardSounds : public engine::Service {
 public:
  /// Where effects go instead of the SoundPlayer, when set.
  std::function<void(std::string_view)> sink;

  void play(std::string_view name);
  /// The current runtime's board sounds.
  static void Play(engine::Runtime& rt, std::string_view name) { rt.service<BoardSounds>().play(name); }
};
