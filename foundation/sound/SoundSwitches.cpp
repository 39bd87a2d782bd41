/*
 * Reads and flips two stored integer flags, passing each new state to the sound system before
 * writing it.
 */
#include "foundation/sound/SoundSwitches.h"

#include "engine/store/Store.h"
#include "foundation/sound/SoundPlayer.h"

namespace sound_switches {

namespace {
constexpr const char* kMusicKey = "music_enabled";
constexpr const char* kSoundKey = "sound_enabled";

/// The new state, read before the sound system stores anything of its own.
bool toggled(const char* key) { return engine::prefs().getInt(key, 0) != 1; }
}  // namespace

bool musicOn() { return engine::prefs().getInt(kMusicKey, 1) == 1; }

bool soundOn() { return engine::prefs().getInt(kSoundKey, 1) == 1; }

bool toggleMusic() {
  // A stored 1 gives false, so 0 is written; 0 or an absent flag gives true.
  const bool on = toggled(kMusicKey);
  SoundPlayer::SetMusicEnabled(on);
  engine::prefs().setInt(kMusicKey, on ? 1 : 0);
  return on;
}

bool toggleSound() {
  const bool on = toggled(kSoundKey);
  SoundPlayer::SetSoundEnabled(on);
  // Written here as well because the call above does nothing without a sound system.
  engine::prefs().setInt(kSoundKey, on ? 1 : 0);
  return on;
}

}  // namespace sound_switches
