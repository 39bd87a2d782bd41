#pragma once
// The music and sound switches the player sets, from the settings popup or
// the pause popup: one stored flag each ("music_enabled", "sound_enabled",
// 1 = on; the sound system stores both as 1 at its first start). A switch
// shows on unless its flag is stored as something else; a toggle turns it on
// unless it is stored as 1, tells the sound system, and stores the new flag.
// Main thread only.
namespace sound_switches {

bool musicOn();
bool soundOn();
/// Toggles the switch; answers whether it is now on.
bool toggleMusic();
bool toggleSound();

}  // namespace sound_switches
