#pragma once
// A component that plays one clip: a one-shot or looping effect on a voice of
// the AudioService, or, with `music` set, the service's music stream.
// Playing goes on across frames until the clip ends, stop() is called, or the
// component is disabled or destroyed (which stops it). Volume and mute apply
// at once to a playing clip; a muted source keeps playing silently.
#include "engine/audio/AudioService.h"

namespace engine {

class AudioSource : public Component {
 public:
  ClipPtr clip;
  bool loop = false;
  /// Route to the music stream instead of a voice (one music in the process).
  bool music = false;
  /// Start playing each time the component becomes enabled and active.
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void setVolume(float v);
  bool mute() const { return mute_; }
  void setMute(bool m);

  /// Starts `clip` from its beginning (restarting it when already playing).
  /// Nothing without a clip.
  void play();
  /// Plays `c` once on a fresh voice beside whatever this source plays; uses
  /// this source's volume and mute at the moment of the call.
  void playOneShot(const ClipPtr& c, float volumeScale = 1);
  void stop();
  bool isPlaying() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  float effectiveVolume() const { return mute_ ? 0.f : volume_; }
  AudioService& audio() const;

  float volume_ = 1;
  bool mute_ = false;
  bool musicPlaying_ = false;
  VoiceHandle voice_;
};

}  // namespace engine
