#pragma once
// SoundPlayer: the class-wide facade every part calls to play effects by name
// and to switch sound and music. It talks to the sound system of the current
// scene, found by Initialize() (every screen's first frame); with none, every
// call does nothing. Main thread only.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class SoundSystem;

class SoundPlayer {
 public:
  /// Takes the sound system of the loaded scenes (none when there is none).
  static void Initialize();
  static void PlaySoundFx(const std::string& name);
  /// A routine that, once started by the caller on one of its components,
  /// waits `delaySeconds` and then plays the effect; it stops with that component.
  static engine::Routine PlaySoundFxDelayed(std::string name, float delaySeconds);
  static void SetSoundEnabled(bool flag);
  static void SetMusicEnabled(bool flag);

  /// The sound system in use, or null.
  static SoundSystem* system();

 private:
  static engine::Ref<SoundSystem>& slot();
};
