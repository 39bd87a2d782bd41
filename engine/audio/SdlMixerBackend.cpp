/*
 * Plays clips through SDL2_mixer functions looked up at run time. open() loads the library, starts
 * SDL audio and opens the device, undoing the SDL start if the last step fails. Clips pass through
 * chunkFor, which converts each one to the device's format once and keeps the result until the
 * backend is destroyed. Voices and music then differ only in their channel number.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/math/Vec.h"

namespace engine {
namespace {
// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.3 gives 38.4 and so 38.
int mixVolume(float v) { return static_cast<int>(math::clamp01(v) * MIX_MAX_VOLUME + 0.5f); }

#if defined(_WIN32)
constexpr const char* kMixerLibrary = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
#endif

// SDL2_mixer and the codec libraries it pulls in (a few dozen) are loaded
// only when there is a device to play on: a machine without sound starts
// without them.
struct Mixer {
  // Taking each type from the SDL header keeps the signatures in step with it without linking the
  // library.
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
};
Mixer mix;

/// Loads the library once; false (error in SDL_GetError) when it or a function is missing.
bool loadMixer() {
  // The static initialiser runs once, so a failed load is remembered as well and not tried again.
  static bool loaded = [] {
    void* lib = SDL_LoadObject(kMixerLibrary);
    if (!lib) return false;
    bool all = true;
    auto get = [&](auto& fn, const char* name) {
      // Each pointer is cast to the type of the field it fills, so the name passed in must match
      // that field.
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(lib, name));
      all = all && fn;
    };
    get(mix.OpenAudio, "Mix_OpenAudio");
    get(mix.QuerySpec, "Mix_QuerySpec");
    get(mix.AllocateChannels, "Mix_AllocateChannels");
    get(mix.ReserveChannels, "Mix_ReserveChannels");
    get(mix.HaltChannel, "Mix_HaltChannel");
    get(mix.FreeChunk, "Mix_FreeChunk");
    get(mix.CloseAudio, "Mix_CloseAudio");
    get(mix.Volume, "Mix_Volume");
    get(mix.PlayChannel, "Mix_PlayChannel");
    return all;  // the library stays loaded for the process
  }();
  return loaded;
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open() {
  if (!loadMixer()) {
    log::warn("Audio: cannot load {} ({}); playing silently", kMixerLibrary, SDL_GetError());
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn("Audio: no audio subsystem ({}); playing silently", SDL_GetError());
    return nullptr;
  }
  if (mix.OpenAudio(AudioClip::kDefaultRate, AUDIO_S16SYS, 2, 1024) != 0) {
    log::warn("Audio: could not open the audio device ({}); playing silently", SDL_GetError());
    // Balances the successful SDL_InitSubSystem above; no backend exists yet whose destructor
    // would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The device may open with other settings than those requested, and chunks must match what it
  // really uses.
  mix.QuerySpec(&rate, &format, &channels);
  // Leaves just the music channel; voice channels come with setVoiceCount().
  mix.AllocateChannels(1);
  mix.ReserveChannels(1);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(rate, format, channels));
}

SdlMixerBackend::SdlMixerBackend(int rate, unsigned short format, int channels)
    : rate_(rate), format_(format), channels_(channels) {}

SdlMixerBackend::~SdlMixerBackend() {
  // Halting every channel (-1) comes first because the mixer reads the buffers freed below. The
  // library calls come before the audio subsystem is shut down.
  mix.HaltChannel(-1);
  for (auto& [key, c] : chunks_) {
    // The buffer came from SDL_malloc and allocated is 0, so Mix_FreeChunk releases only the chunk
    // structure.
    SDL_free(c.chunk->abuf);
    c.chunk->abuf = nullptr;
    mix.FreeChunk(c.chunk);
  }
  mix.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const ClipPtr& clip) {
  if (!clip->hasSamples()) return nullptr;  // made for a silent backend
  // Looking up by address works because the entry also holds the clip: its address cannot pass to
  // another clip while the entry exists.
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  SDL_AudioCVT cvt;
  // A negative result is an error; 0 means the formats already match, which leaves cvt.needed at
  // 0.
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), format_,
                        static_cast<Uint8>(channels_), rate_) < 0) {
    log::warn("Audio: cannot convert {} ({})", clip->name(), SDL_GetError());
    return nullptr;
  }
  const int bytes = static_cast<int>(clip->samples().size() * sizeof(std::int16_t));
  cvt.len = bytes;
  // SDL converts in place, so the buffer must hold the largest intermediate result, len_mult times
  // the input. Mono to stereo alone doubles the data. The extra 16 bytes also keep the request
  // above zero for an empty clip.
  cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult) + 16));
  if (!cvt.buf) return nullptr;
  std::memcpy(cvt.buf, clip->samples().data(), static_cast<size_t>(bytes));
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    log::warn("Audio: conversion of {} failed ({})", clip->name(), SDL_GetError());
    SDL_free(cvt.buf);
    return nullptr;
  }
  auto* chunk = static_cast<Mix_Chunk*>(SDL_calloc(1, sizeof(Mix_Chunk)));
  chunk->allocated = 0;  // we free abuf ourselves
  chunk->abuf = cvt.buf;
  // After a conversion the valid length is len_cvt, which can be less than the space allocated.
  chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : bytes);
  // Full chunk volume leaves loudness to the channel, so one chunk can play on several voices at
  // different levels.
  chunk->volume = MIX_MAX_VOLUME;
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

void SdlMixerBackend::setVoiceCount(int count) {
  // One more than the voices, for the music: 8 voices need channels 0 to 8.
  mix.AllocateChannels(count + 1);
  mix.ReserveChannels(1);
}

void SdlMixerBackend::play(int voice, const ClipPtr& clip, float volume, bool loop) {
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  // The volume goes first, so the clip does not start at the level left by the voice's previous
  // sound.
  mix.Volume(voice + 1, mixVolume(volume));
  // The last argument counts repeats: -1 loops without end, 0 plays once.
  if (mix.PlayChannel(voice + 1, chunk, loop ? -1 : 0) < 0)
    log::warn("Audio: could not play {} ({})", clip->name(), SDL_GetError());
}

void SdlMixerBackend::stop(int voice) { mix.HaltChannel(voice + 1); }
void SdlMixerBackend::setVolume(int voice, float volume) { mix.Volume(voice + 1, mixVolume(volume)); }

void SdlMixerBackend::playMusic(const ClipPtr& clip, float volume, bool loop) {
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  mix.Volume(0, mixVolume(volume));
  if (mix.PlayChannel(0, chunk, loop ? -1 : 0) < 0) log::warn("Audio: could not play music ({})", SDL_GetError());
}

void SdlMixerBackend::stopMusic() { mix.HaltChannel(0); }
void SdlMixerBackend::setMusicVolume(float volume) { mix.Volume(0, mixVolume(volume)); }

}  // namespace engine
