/*
 * Tracks voices and music against the game clock and passes each change on to the backend. Nothing
 * runs per frame: the queries call expire() first, which frees whatever has ended by now. Handles
 * pair a voice index with a play number, so a call made through an old handle cannot touch a later
 * sound on the same voice.
 */
#include "engine/audio/AudioService.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "engine/os/Headless.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend> chooseBackend() {
  return chooseAudioBackend(os::headless() || os::dummyDriver("SDL_AUDIODRIVER"), probeAudio(),
                            [] { return std::unique_ptr<AudioBackend>(SdlMixerBackend::open()); });
}

}  // namespace

AudioService::AudioService(Runtime& rt) : AudioService(rt, chooseBackend()) {}

AudioService::AudioService(Runtime& rt, std::unique_ptr<AudioBackend> backend)
    : rt_(rt), backend_(std::move(backend)), voices_(kInitialVoices) {
  assert(backend_);
  backend_->setVoiceCount(kInitialVoices);
}

// Const because queries need it; voices_ and music_ are mutable for this reason. The backend is
// not told, since a clip that is not looping runs out there by itself. A one-second clip started
// at 2.0 is free from 3.0 on, with 1e-9 of slack for rounding in the sums.
void AudioService::expire() const {
  const double t = now();
  for (auto& v : voices_)
    if (v.clip && !v.loop && t >= v.endTime - 1e-9) v.clip.reset();
  if (music_.playing && !music_.loop && music_.clip && t >= music_.startTime + music_.clip->lengthSeconds() - 1e-9)
    music_.playing = false;
}

VoiceHandle AudioService::play(const ClipPtr& clip, float volume, bool loop) {
  if (!clip) return {};
  expire();
  int index = -1;
  for (int i = 0; i < voiceCount(); ++i)
    if (!voices_[static_cast<std::size_t>(i)].clip) {
      index = i;
      break;
    }
  if (index < 0) {
    index = voiceCount();
    // Grows by half, and by at least 4: 8 voices become 12, then 18, then 27. The backend must
    // learn the new count before play() uses the new index.
    voices_.resize(voices_.size() + std::max<std::size_t>(4, voices_.size() / 2));
    backend_->setVoiceCount(voiceCount());
  }
  Voice& v = voices_[static_cast<std::size_t>(index)];
  v.clip = clip;
  v.startTime = now();
  v.endTime = loop ? std::numeric_limits<double>::infinity() : v.startTime + clip->lengthSeconds();
  v.volume = math::clamp01(volume);
  v.loop = loop;
  // Numbers are not reused, so handles from earlier plays on this voice stop matching here.
  v.play = nextPlay_++;
  // A zero-length clip ends at once and frees the voice at the next look.
  backend_->play(index, clip, v.volume, loop);
  return {index, v.play};
}

void AudioService::stop(VoiceHandle h) {
  // This check also rejects empty, ended and reused handles, so a late stop cannot cut another
  // caller's sound.
  if (!isPlaying(h)) return;
  voices_[static_cast<std::size_t>(h.voice)].clip.reset();
  backend_->stop(h.voice);
}

void AudioService::setVolume(VoiceHandle h, float volume) {
  if (!isPlaying(h)) return;
  auto& v = voices_[static_cast<std::size_t>(h.voice)];
  v.volume = math::clamp01(volume);
  backend_->setVolume(h.voice, v.volume);
}

bool AudioService::isPlaying(VoiceHandle h) const {
  if (h.voice < 0 || h.voice >= voiceCount()) return false;
  expire();
  const auto& v = voices_[static_cast<std::size_t>(h.voice)];
  return v.clip && v.play == h.play;
}

// Covers the voices only; the music keeps playing.
void AudioService::stopAll() {
  for (int i = 0; i < voiceCount(); ++i)
    if (voices_[static_cast<std::size_t>(i)].clip) {
      voices_[static_cast<std::size_t>(i)].clip.reset();
      backend_->stop(i);
    }
}

int AudioService::busyVoiceCount() const {
  expire();
  int n = 0;
  for (auto& v : voices_) n += v.clip ? 1 : 0;
  return n;
}

// The reference points into voices_, so a later play() that grows the pool invalidates it.
const AudioService::Voice& AudioService::voice(int i) const {
  assert(i >= 0 && i < voiceCount());
  expire();
  return voices_[static_cast<std::size_t>(i)];
}

void AudioService::playMusic(const ClipPtr& clip, bool loop) {
  if (!clip) {
    stopMusic();
    return;
  }
  music_.clip = clip;
  music_.loop = loop;
  music_.playing = true;
  music_.startTime = now();
  backend_->playMusic(clip, effectiveMusicVolume(), loop);
}

void AudioService::stopMusic() {
  if (!music_.playing) return;
  // The clip stays in music_, so a reader must look at playing as well as clip.
  music_.playing = false;
  backend_->stopMusic();
}

void AudioService::setMusicVolume(float volume) {
  music_.volume = math::clamp01(volume);
  backend_->setMusicVolume(effectiveMusicVolume());
}

void AudioService::setMusicMuted(bool muted) {
  music_.muted = muted;
  backend_->setMusicVolume(effectiveMusicVolume());
}

const AudioService::Music& AudioService::music() const {
  expire();
  return music_;
}

double AudioService::musicPosition() const {
  expire();
  if (!music_.playing || !music_.clip) return 0;
  double len = music_.clip->lengthSeconds();
  // A looping 10-second clip started at 5 and read at 28 has run for 23 seconds, so the position
  // is 3.
  double t = now() - music_.startTime;
  return len > 0 ? std::fmod(t, len) : 0;
}

}  // namespace engine
