#pragma once
// The game's sounds, made in code by the synthesiser: every effect name the
// game plays, the UI clicks, and the looping background music.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"

namespace sound_library {

/// Name of the background music clip.
inline constexpr const char* kMusic = "BackgroundMusic";

/// Every effect name that renderSound knows (the music not included).
const std::vector<std::string>& effectNames();
/// Renders the named effect or the music; nothing for an unknown name.
std::optional<engine::AudioClip> renderSound(std::string_view name);
/// The background music: 24 s at 120 beats per minute, loops without a seam.
engine::AudioClip renderMusic();
/// Cache key of a sound: its name and a hash of the code that makes it.
std::uint64_t cacheKey(std::string_view name);
/// Every effect and the music, for a SoundBank (keyed for its cache).
engine::SoundSource source();
/// Makes the game's sounds the source of the runtime's SoundBank.
void install(engine::Runtime& rt);

}  // namespace sound_library
