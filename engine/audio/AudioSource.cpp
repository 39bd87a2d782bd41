/*
 * Maps one component onto either a service voice or the shared music stream. play() records which
 * route it took in voice_ or musicPlaying_, and later volume, mute, stop and status calls follow
 * that record. Enabling may start playback, and disabling ends it.
 */
#include "engine/audio/AudioSource.h"

namespace engine {

AudioService& AudioSource::audio() const { return runtime().service<AudioService>(); }

void AudioSource::setVolume(float v) {
  volume_ = math::clamp01(v);
  // The music takes the plain volume because the service applies mute itself; a voice has no mute,
  // so it gets the effective volume.
  if (music && musicPlaying_)
    audio().setMusicVolume(volume_);
  else if (voice_)
    audio().setVolume(voice_, effectiveVolume());
}

void AudioSource::setMute(bool m) {
  mute_ = m;
  if (music && musicPlaying_)
    audio().setMusicMuted(mute_);
  else if (voice_)
    audio().setVolume(voice_, effectiveVolume());
}

void AudioSource::play() {
  if (!clip) return;
  stop();
  auto& a = audio();
  if (music) {
    // Set before the start so that the music begins at this source's level, not at the previous
    // one's.
    a.setMusicVolume(volume_);
    a.setMusicMuted(mute_);
    a.playMusic(clip, loop);
    musicPlaying_ = true;
  } else {
    voice_ = a.play(clip, effectiveVolume(), loop);
  }
}

void AudioSource::playOneShot(const ClipPtr& c, float volumeScale) {
  if (!c) return;
  // The handle is dropped, so stop() and later volume changes do not reach this sound.
  audio().play(c, effectiveVolume() * math::clamp01(volumeScale), false);
}

void AudioSource::stop() {
  auto* a = runtime().findService<AudioService>();
  if (!a) return;
  if (musicPlaying_) {
    // Only stop the music when it is still ours.
    if (a->music().clip == clip) a->stopMusic();
    musicPlaying_ = false;
  }
  if (voice_) a->stop(voice_);
  voice_ = {};
}

bool AudioSource::isPlaying() const {
  auto* a = runtime().findService<AudioService>();
  if (!a) return false;
  // Another source may have taken over the stream, so the clip is compared too.
  if (musicPlaying_) return a->music().playing && a->music().clip == clip;
  return voice_ && a->isPlaying(voice_);
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
