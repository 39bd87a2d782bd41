#pragma once
// The sound and music switches, as the stored-data code needs them: an
// interface slot of the runtime (`rt.use<SoundSwitches>()`). The sound facade
// provides itself (SoundPlayer::Initialize); the default does nothing (the
// caller stores the flags anyway).
#include <memory>

namespace engine {
class Runtime;
}

/// Implemented by the sound code: turn effects / music on or off now. The
/// caller stores the flags itself ("sound_enabled", "music_enabled").
class SoundSwitches {
 public:
  virtual ~SoundSwitches() = default;
  virtual void SetSoundEnabled(bool enabled) = 0;
  virtual void SetMusicEnabled(bool enabled) = 0;
  /// The slot's default: switches nothing.
  static std::unique_ptr<SoundSwitches> makeDefault(engine::Runtime& rt);
};
