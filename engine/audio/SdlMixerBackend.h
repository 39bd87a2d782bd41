#pragma once
// SDL2_mixer output: voice i is mixer channel i + 1; channel 0 is reserved
// for the music, which plays as a looping chunk (seamless, unlike a decoded
// music stream). Clips are converted to the device format on first use.
// The mixer library is loaded by open(), not linked: without a sound device
// it and its codec libraries never load.
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend final : public AudioBackend {
 public:
  /// Opens the device; null (after a log line) when it cannot.
  static std::unique_ptr<SdlMixerBackend> open();
  ~SdlMixerBackend() override;

  bool silent() const override { return false; }
  void setVoiceCount(int count) override;
  void play(int voice, const ClipPtr& clip, float volume, bool loop) override;
  void stop(int voice) override;
  void setVolume(int voice, float volume) override;
  void playMusic(const ClipPtr& clip, float volume, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;

 private:
  SdlMixerBackend(int rate, unsigned short format, int channels);
  Mix_Chunk* chunkFor(const ClipPtr& clip);

  int rate_;
  unsigned short format_;
  int channels_;
  struct Converted {
    ClipPtr clip;  // keeps the clip's identity alive while its chunk exists
    Mix_Chunk* chunk;
  };
  std::map<const AudioClip*, Converted> chunks_;
};

}  // namespace engine
