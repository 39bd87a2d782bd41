#pragma once
// The sound and music switches, as the stored-data code needs them.

/// Implemented by the sound code: turn effects / music on or off now. The
/// caller stores the flags itself ("sound_enabled", "music_enabled").
class SoundSwitches {
 public:
  virtual ~SoundSwitches() = default;
  virtual void SetSoundEnabled(bool enabled) = 0;
  virtual void SetMusicEnabled(bool enabled) = 0;
};
