#pragma once
// The game's audio: many overlapping one-shot voices and one music stream.
//
// The service keeps the bookkeeping in game time (the runtime's clock): a
// voice plays a clip from its start time for the clip's length (forever when
// looping) and is free again afterwards. When every voice is busy a new one is
// added (the pool never shrinks). The lowest-numbered free voice is taken, so
// a voice is reused as soon as its clip has ended. The same bookkeeping runs
// with the silent backend, which is chosen when QM_HEADLESS=1 or
// SDL_AUDIODRIVER=dummy is set, or when the device does not open.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Runtime.h"

namespace engine {

/// Names one play on one voice; stale once the voice is reused or stopped.
struct VoiceHandle {
  int voice = -1;
  std::uint64_t play = 0;
  explicit operator bool() const { return voice >= 0; }
};

class AudioService : public Service {
 public:
  static constexpr int kInitialVoices = 8;

  struct Voice {
    ClipPtr clip;          ///< null when free
    double startTime = 0;  ///< game seconds
    double endTime = 0;    ///< game seconds; infinity when looping
    float volume = 1;
    bool loop = false;
    std::uint64_t play = 0;  ///< id of the current play
  };
  struct Music {
    ClipPtr clip;
    float volume = 1;
    bool muted = false;
    bool loop = true;
    bool playing = false;
    double startTime = 0;
  };

  /// Chooses the backend (see the header note).
  explicit AudioService(Runtime& rt);
  AudioService(Runtime& rt, std::unique_ptr<AudioBackend> backend);

  // ---- voices ----
  /// Starts `clip` on a free voice (adding one when all are busy). Null clip:
  /// nothing, an empty handle. Volume in [0, 1].
  VoiceHandle play(const ClipPtr& clip, float volume = 1, bool loop = false);
  void stop(VoiceHandle h);
  void setVolume(VoiceHandle h, float volume);
  /// The play is still going (not stopped, not ended, voice not reused).
  bool isPlaying(VoiceHandle h) const;
  void stopAll();

  int voiceCount() const { return static_cast<int>(voices_.size()); }
  int busyVoiceCount() const;
  /// Voice `i` as it stands now (a finished clip reads as free).
  const Voice& voice(int i) const;

  // ---- music ----
  /// Starts the music from its beginning. Volume and mute persist across calls.
  void playMusic(const ClipPtr& clip, bool loop = true);
  void stopMusic();
  void setMusicVolume(float volume);
  void setMusicMuted(bool muted);
  const Music& music() const;
  /// Seconds into the music's current pass; 0 when it does not play.
  double musicPosition() const;
  /// Volume the backend was last given for the music (0 when muted).
  float effectiveMusicVolume() const { return music_.muted ? 0.f : music_.volume; }

  bool silent() const { return backend_->silent(); }
  AudioBackend& backend() { return *backend_; }

 private:
  double now() const { return rt_.time().time; }
  void expire() const;

  Runtime& rt_;
  std::unique_ptr<AudioBackend> backend_;
  mutable std::vector<Voice> voices_;
  mutable Music music_;
  std::uint64_t nextPlay_ = 1;
};

}  // namespace engine
