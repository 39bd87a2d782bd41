#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/math/Vec.h"

namespace engine {
namespace {
int mixVolume(float v) { return static_cast<int>(math::clamp01(v) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn("Audio: no audio subsystem ({}); playing silently", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(AudioClip::kDefaultRate, AUDIO_S16SYS, 2, 1024) != 0) {
    log::warn("Audio: could not open the audio device ({}); playing silently", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  Mix_AllocateChannels(1);
  Mix_ReserveChannels(1);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(rate, format, channels));
}

SdlMixerBackend::SdlMixerBackend(int rate, unsigned short format, int channels)
    : rate_(rate), format_(format), channels_(channels) {}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) {
    SDL_free(c.chunk->abuf);
    c.chunk->abuf = nullptr;
    Mix_FreeChunk(c.chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const ClipPtr& clip) {
  if (!clip->hasSamples()) return nullptr;  // made for a silent backend
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), format_,
                        static_cast<Uint8>(channels_), rate_) < 0) {
    log::warn("Audio: cannot convert {} ({})", clip->name(), SDL_GetError());
    return nullptr;
  }
  const int bytes = static_cast<int>(clip->samples().size() * sizeof(std::int16_t));
  cvt.len = bytes;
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
  chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : bytes);
  chunk->volume = MIX_MAX_VOLUME;
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

void SdlMixerBackend::setVoiceCount(int count) {
  Mix_AllocateChannels(count + 1);
  Mix_ReserveChannels(1);
}

void SdlMixerBackend::play(int voice, const ClipPtr& clip, float volume, bool loop) {
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  Mix_Volume(voice + 1, mixVolume(volume));
  if (Mix_PlayChannel(voice + 1, chunk, loop ? -1 : 0) < 0)
    log::warn("Audio: could not play {} ({})", clip->name(), Mix_GetError());
}

void SdlMixerBackend::stop(int voice) { Mix_HaltChannel(voice + 1); }
void SdlMixerBackend::setVolume(int voice, float volume) { Mix_Volume(voice + 1, mixVolume(volume)); }

void SdlMixerBackend::playMusic(const ClipPtr& clip, float volume, bool loop) {
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  Mix_Volume(0, mixVolume(volume));
  if (Mix_PlayChannel(0, chunk, loop ? -1 : 0) < 0) log::warn("Audio: could not play music ({})", Mix_GetError());
}

void SdlMixerBackend::stopMusic() { Mix_HaltChannel(0); }
void SdlMixerBackend::setMusicVolume(float volume) { Mix_Volume(0, mixVolume(volume)); }

}  // namespace engine
