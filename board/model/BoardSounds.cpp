/*
 * Plays a named effect through sink when set, otherwise through SoundPlayer.
 */
#include "board/model/BoardSounds.h"

#include "foundation/sound/SoundPlayer.h"

void BoardSounds::play(std::string_view name) {
  if (sink)
    sink(name);
  else
    SoundPlayer::PlaySoundFx(std::string(name));
}
