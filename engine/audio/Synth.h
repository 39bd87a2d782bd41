#pragma once
// A small synthesiser for the game's sounds: oscillators with ADSR envelopes
// and exponential pitch sweeps, filtered noise, echo and a light reverb, mixed
// into a float buffer and turned into an AudioClip. Deterministic: the same
// calls give the same samples (noise comes from a seeded generator).
//
// A buffer may wrap: sound that runs past its end continues from its start,
// and the echo and reverb run around the loop, so a music track loops without
// a seam.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// Levels are 0..1, times in seconds. The note holds for its duration (attack,
/// decay to sustain), then releases.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.08f;
  float sustain = 0.6f;
  float release = 0.08f;
};

struct Note {
  float start = 0;        ///< seconds into the buffer
  float duration = 0.2f;  ///< held time, before the release
  float freq = 440;       ///< Hz at the start
  float freqEnd = 0;      ///< Hz at the end of the release (0: no sweep); exponential glide
  Wave wave = Wave::Sine;
  float gain = 0.5f;
  Envelope env{};
  float vibratoHz = 0;     ///< rate of pitch wobble
  float vibratoDepth = 0;  ///< semitones
  float duty = 0.5f;       ///< square waves: share of the period that is high
  float lowpassHz = 0;     ///< one-pole low-pass on this note (0: off); glides to lowpassEndHz
  float lowpassEndHz = 0;
  unsigned seed = 1;  ///< noise seed
};

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float midiHz(float midi);

class Buffer {
 public:
  Buffer(float seconds, int sampleRate = AudioClip::kDefaultRate, bool wrap = false);

  void add(const Note& n);
  /// A bell: a few decaying sine partials.
  void bell(float start, float freq, float seconds, float gain);
  /// Feedback echo: `mix` of the delayed signal added back.
  void echo(float delaySeconds, float feedback, float mix);
  /// Four combs and two all-pass stages; `mix` of the wet signal.
  void reverb(float roomSize, float mix);
  /// Scales so the largest magnitude is `peak` (no-op on silence).
  void normalize(float peak);
  /// Linear fade to 0 over the last `seconds` (not for wrapping buffers).
  void fadeOut(float seconds);

  float seconds() const { return static_cast<float>(data_.size()) / static_cast<float>(rate_); }
  int sampleRate() const { return rate_; }
  const std::vector<float>& data() const { return data_; }
  float peak() const;

  /// 16-bit mono clip; samples are clamped to [-1, 1] first.
  AudioClip toClip(std::string name) const;

 private:
  template <class Step>
  void runAround(Step step);

  std::vector<float> data_;
  int rate_;
  bool wrap_;
};

}  // namespace engine::synth
