/*
 * Mixes notes into a mono float buffer, runs effects over the finished mix and converts the result
 * to 16-bit samples. add sums oscillator output, shaped by filter and envelope, onto what is
 * there, and bell is built from several such notes. echo and reverb hand a stateful per-sample
 * step to runAround, which knows how to treat a wrapping buffer. Order matters: a note added after
 * an effect stays dry, and normalize belongs before toClip, which clips louder samples.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Vec.h"

namespace engine::synth {
namespace {

constexpr float kTwoPi = 6.28318530718f;

struct Rng {
  unsigned s;
  // Xorshift can never leave state 0, so seed 0 is swapped for a nonzero constant.
  explicit Rng(unsigned seed) : s(seed ? seed : 0x9e3779b9u) {}
  float next() {  // xorshift32, in [-1, 1]
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.f - 1.f;
  }
};

// Before the note starts the level is 0. The recursion goes one level deep, since the inner call
// has t equal to held and returns before the release part.
float envelopeAt(const Envelope& e, float t, float held) {
  if (t < 0) return 0;
  float level;
  if (t < e.attack)
    level = t / std::max(e.attack, 1e-6f);
  else if (t < e.attack + e.decay)
    level = 1 - (1 - e.sustain) * (t - e.attack) / std::max(e.decay, 1e-6f);
  else
    level = e.sustain;
  if (t <= held) return level;
  // Release from the level reached when the hold ended.
  float atEnd = envelopeAt(e, held, held);
  // A hold shorter than the attack releases from the level reached: attack 0.1 and held 0.05 start
  // the release at 0.5, not at the sustain level.
  float r = (t - held) / std::max(e.release, 1e-6f);
  return r >= 1 ? 0 : atEnd * (1 - r);
}

}  // namespace

float midiHz(float midi) { return 440.f * std::pow(2.f, (midi - 69.f) / 12.f); }

// Rounds to the nearest sample. A negative length gives an empty buffer, which add and runAround
// leave alone.
Buffer::Buffer(float seconds, int sampleRate, bool wrap)
    : data_(static_cast<std::size_t>(std::max(0.f, seconds) * static_cast<float>(sampleRate) + 0.5f), 0.f),
      rate_(sampleRate),
      wrap_(wrap) {}

void Buffer::add(const Note& n) {
  if (data_.empty()) return;
  const float total = n.duration + n.env.release;
  const auto count = static_cast<long>(total * static_cast<float>(rate_));
  const long first = static_cast<long>(std::lround(n.start * static_cast<float>(rate_)));
  const long size = static_cast<long>(data_.size());
  const float dt = 1.f / static_cast<float>(rate_);
  // The log of the ratio makes the glide even in pitch: from 440 to 880 Hz, the midpoint u = 0.5
  // gives 440 * sqrt(2), about 622 Hz. Zero means a constant frequency.
  const float sweep = (n.freqEnd > 0 && n.freq > 0) ? std::log(n.freqEnd / n.freq) : 0.f;
  const float lpSweep = (n.lowpassHz > 0 && n.lowpassEndHz > 0) ? std::log(n.lowpassEndHz / n.lowpassHz) : 0.f;
  Rng rng(n.seed);
  // noisePhase starts at 1 so that noise draws its first value without waiting a whole period.
  float phase = 0, lp = 0, heldNoise = 0, noisePhase = 1;
  for (long i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) * dt;
    const float u = total > 0 ? t / total : 0;
    float f = n.freq * std::exp(sweep * u);
    if (n.vibratoDepth > 0) f *= std::pow(2.f, n.vibratoDepth * std::sin(kTwoPi * n.vibratoHz * t) / 12.f);
    // Phase is accumulated rather than computed as f * t, so the wave stays continuous while sweep
    // and vibrato change f.
    phase += f * dt;
    phase -= std::floor(phase);
    float s = 0;
    switch (n.wave) {
      case Wave::Sine: s = std::sin(kTwoPi * phase); break;
      case Wave::Triangle: s = 4 * std::fabs(phase - 0.5f) - 1; break;
      case Wave::Square: s = phase < n.duty ? 0.7f : -0.7f; break;
      case Wave::Saw: s = (2 * phase - 1) * 0.7f; break;
      case Wave::Noise:
        // Sample-and-hold noise: `freq` sets how often a new value is drawn.
        noisePhase += f * dt;
        if (noisePhase >= 1) {
          noisePhase -= std::floor(noisePhase);
          heldNoise = rng.next();
        }
        s = heldNoise;
        break;
    }
    if (n.lowpassHz > 0) {
      float cutoff = n.lowpassHz * std::exp(lpSweep * u);
      // For a positive cutoff this lies between 0 and 1, which keeps the filter stable: 1000 Hz at
      // a rate of 44100 gives about 0.13.
      float a = 1 - std::exp(-kTwoPi * cutoff * dt);
      lp += a * (s - lp);
      s = lp;
    }
    s *= n.gain * envelopeAt(n.env, t, n.duration);
    long idx = first + i;
    // The second modulo handles starts before 0: index -3 in a buffer of 100 becomes 97. A note
    // longer than a wrapping buffer overlaps itself.
    if (wrap_)
      idx = ((idx % size) + size) % size;
    else if (idx < 0 || idx >= size)
      continue;
    data_[static_cast<std::size_t>(idx)] += s;
  }
}

void Buffer::bell(float start, float freq, float seconds, float gain) {
  const float partials[][2] = {{1.f, 1.f}, {2.f, 0.45f}, {3.01f, 0.25f}, {4.2f, 0.12f}};
  int k = 0;
  for (auto& p : partials) {
    Note n;
    n.start = start;
    n.freq = freq * p[0];
    n.gain = gain * p[1];
    n.duration = 0.01f;
    // Sustain is 1, so the release starts at full level. The divisor shortens the ring of higher
    // partials: seconds, then a half, a third and a quarter of it.
    n.env = {0.002f, 0.01f, 1.f, seconds / (1.f + static_cast<float>(k++))};
    add(n);
  }
}

template <class Step>
void Buffer::runAround(Step step) {
  // A wrapping buffer is processed for two laps so the second starts with the
  // tail of the first; the second lap is the result.
  const std::size_t n = data_.size();
  if (n == 0) return;
  if (!wrap_) {
    for (std::size_t i = 0; i < n; ++i) data_[i] = step(data_[i]);
    return;
  }
  // Both laps read the unprocessed input. Writing into data_ during the first would apply the
  // effect twice.
  std::vector<float> out(n);
  for (int lap = 0; lap < 2; ++lap)
    for (std::size_t i = 0; i < n; ++i) out[i] = step(data_[i]);
  data_ = std::move(out);
}

void Buffer::echo(float delaySeconds, float feedback, float mix) {
  // At least one sample, or the line would be empty and the modulo below would divide by zero.
  const auto d = std::max<std::size_t>(1, static_cast<std::size_t>(delaySeconds * static_cast<float>(rate_)));
  std::vector<float> line(d, 0.f);
  std::size_t pos = 0;
  runAround([&](float x) {
    // Reading the slot before overwriting it gives a delay of d samples. With feedback 0.5 a click
    // returns at mix, mix / 2, mix / 4; a feedback of 1 or more would not die away.
    float delayed = line[pos];
    line[pos] = x + delayed * feedback;
    pos = (pos + 1) % d;
    return x + delayed * mix;
  });
}

void Buffer::reverb(float roomSize, float mix) {
  struct Comb {
    std::vector<float> buf;
    std::size_t pos = 0;
    float fb, damp, store = 0;
  };
  struct AllPass {
    std::vector<float> buf;
    std::size_t pos = 0;
  };
  // The lengths below are for 44100 Hz; scaling keeps the delay times nearly equal at other rates.
  const float scale = static_cast<float>(rate_) / 44100.f;
  const int combLen[] = {1116, 1188, 1277, 1356};
  const int apLen[] = {556, 441};
  std::vector<Comb> combs;
  // Clamping roomSize keeps the feedback between 0.7 and 0.98, below 1, so the tail decays.
  for (int l : combLen)
    combs.push_back({std::vector<float>(static_cast<std::size_t>(static_cast<float>(l) * scale) + 1, 0.f), 0,
                     0.7f + 0.28f * math::clamp01(roomSize), 0.3f});
  std::vector<AllPass> aps;
  for (int l : apLen)
    aps.push_back({std::vector<float>(static_cast<std::size_t>(static_cast<float>(l) * scale) + 1, 0.f), 0});
  runAround([&](float x) {
    float wet = 0;
    for (auto& c : combs) {
      float y = c.buf[c.pos];
      // Low-passes the feedback path, so high frequencies fade faster than low ones. The combs run
      // in parallel and their sum then passes through the all-pass stages in turn.
      c.store = y * (1 - c.damp) + c.store * c.damp;
      c.buf[c.pos] = x * 0.25f + c.store * c.fb;
      c.pos = (c.pos + 1) % c.buf.size();
      wet += y;
    }
    for (auto& a : aps) {
      float b = a.buf[a.pos];
      a.buf[a.pos] = wet + b * 0.5f;
      a.pos = (a.pos + 1) % a.buf.size();
      wet = b - wet;
    }
    return x + wet * mix;
  });
}

float Buffer::peak() const {
  float p = 0;
  for (float s : data_) p = std::max(p, std::fabs(s));
  return p;
}

void Buffer::normalize(float target) {
  float p = peak();
  if (p <= 1e-9f) return;
  float k = target / p;
  for (float& s : data_) s *= k;
}

void Buffer::fadeOut(float seconds) {
  const auto n = std::min(data_.size(), static_cast<std::size_t>(seconds * static_cast<float>(rate_)));
  // Counts back from the end: with n = 4 the last four samples are scaled by 0.75, 0.5, 0.25 and
  // 0.
  for (std::size_t i = 0; i < n; ++i) data_[data_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

AudioClip Buffer::toClip(std::string name) const {
  std::vector<std::int16_t> pcm(data_.size());
  for (std::size_t i = 0; i < data_.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(math::clamp(data_[i], -1.f, 1.f) * 32767.f));
  return AudioClip(std::move(name), std::move(pcm), rate_, 1);
}

}  // namespace engine::synth
