#pragma once
// Where the audio service's decisions become sound. The service keeps every
// the bookkeeping (which clip plays on which voice, until when, the
// music's state); a backend only carries it out. Voices are numbered from 0.
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// True for a backend that makes no sound.
  virtual bool silent() const = 0;
  /// Makes room for `count` voices (never called with fewer than before).
  virtual void setVoiceCount(int count) = 0;
  /// Starts `clip` on `voice`, cutting what the voice played.
  virtual void play(int voice, const ClipPtr& clip, float volume, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual void setVolume(int voice, float volume) = 0;
  /// The music stream: one looping (or not) clip beside the voices.
  virtual void playMusic(const ClipPtr& clip, float volume, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;
};

/// Makes no sound; used headless and when no device opens.
class SilentAudioBackend final : public AudioBackend {
 public:
  bool silent() const override { return true; }
  void setVoiceCount(int count) override { voiceCount = count; }
  void play(int, const ClipPtr&, float, bool) override {}
  void stop(int) override {}
  void setVolume(int, float) override {}
  void playMusic(const ClipPtr&, float, bool) override {}
  void stopMusic() override {}
  void setMusicVolume(float v) override { musicVolume = v; }

  int voiceCount = 0;
  float musicVolume = 0;  ///< the effective volume last asked for
};

}  // namespace engine
