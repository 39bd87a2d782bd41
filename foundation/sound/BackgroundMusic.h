#pragma once
// The music player that lives across scenes: one per process (the home screen
// creates it when none exists). At creation it keeps its object across scene
// loads and mutes its source when "music_enabled" is stored as 0.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class BackgroundMusic : public engine::Component {
 public:
  /// The music; looping and volume are the source's.
  std::shared_ptr<const engine::AudioClip> clip;
  /// Sets the music; when it arrives after the first frame (made on a worker
  /// thread) it starts at once.
  void setClip(std::shared_ptr<const engine::AudioClip> c);

  /// The one in the process, or null.
  static BackgroundMusic* Find();
  /// Its audio source (added at creation when the object has none).
  engine::AudioSource* source() const { return source_; }
  void setMuted(bool muted);
  bool muted() const;
  void setVolume(float volume);
  float volume() const;

 protected:
  void awake() override;
  void start() override;

 private:
  void startPlaying();
  engine::AudioSource* source_ = nullptr;
  bool started_ = false;
};
