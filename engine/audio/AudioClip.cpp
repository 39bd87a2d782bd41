/*
 * Holds PCM samples and converts them to and from a compact cache format, and to WAV for export.
 * The frame count is stored apart from the samples, so a clip can keep its length after dropping
 * its audio. toBytes() and fromBytes() must agree on the same header layout, while toWav() builds
 * its bytes independently and writeWav() just saves them.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), rate_(sampleRate), channels_(channels) {
  assert(sampleRate > 0 && channels > 0);
  // Drops an incomplete last frame: 7 samples in 2 channels become 6, giving 3 frames. Later code
  // can then rely on whole frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, std::size_t frames, int sampleRate, int channels)
    : name_(std::move(name)), rate_(sampleRate), channels_(channels) {
  // samples_ stays empty while frames_ is set, which is the state hasSamples() recognises.
  frames_ = frames;
}

AudioClip AudioClip::lengthOnly() const { return AudioClip(name_, frames_, rate_, channels_); }

// The layout is rate, channels, a 64-bit count of samples over all channels, then the samples, in
// the machine's own byte order. The name is not stored, so fromBytes() takes it from the caller.
std::string AudioClip::toBytes() const {
  std::string out;
  const std::uint32_t head[2] = {static_cast<std::uint32_t>(rate_), static_cast<std::uint32_t>(channels_)};
  const std::uint64_t n = samples_.size();
  out.append(reinterpret_cast<const char*>(head), sizeof head);
  out.append(reinterpret_cast<const char*>(&n), sizeof n);
  out.append(reinterpret_cast<const char*>(samples_.data()), samples_.size() * 2);
  return out;
}

std::optional<AudioClip> AudioClip::fromBytes(std::string_view in, std::string name, bool withSamples) {
  std::uint32_t head[2];
  std::uint64_t n = 0;
  constexpr std::size_t kHead = sizeof head + sizeof n;
  if (in.size() < kHead) return std::nullopt;
  // Copied rather than cast, since a string_view's data need not be aligned for these integers.
  std::memcpy(head, in.data(), sizeof head);
  std::memcpy(&n, in.data() + sizeof head, sizeof n);
  const std::uint32_t rate = head[0], channels = head[1];
  // n comes from the file: compare it with what the bytes hold before any product can wrap.
  if (rate == 0 || rate > 384000 || channels == 0 || channels > 8 || n % channels != 0 || n > (in.size() - kHead) / 2 ||
      in.size() != kHead + n * 2)
    return std::nullopt;
  // Comes after the size checks, so truncated data is refused even when the samples are not
  // wanted.
  if (!withSamples)
    return AudioClip(std::move(name), static_cast<std::size_t>(n / channels), static_cast<int>(rate),
                     static_cast<int>(channels));
  std::vector<std::int16_t> samples(static_cast<std::size_t>(n));
  std::memcpy(samples.data(), in.data() + kHead, samples.size() * 2);
  return AudioClip(std::move(name), std::move(samples), static_cast<int>(rate), static_cast<int>(channels));
}

std::vector<std::uint8_t> AudioClip::toWav() const {
  std::vector<std::uint8_t> out;
  // Shifting out the low byte first gives WAV's little-endian order on any machine.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* s) { out.insert(out.end(), s, s + 4); };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
  tag("RIFF");
  // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header, then
  // the samples.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  // Format 1 is uncompressed PCM.
  u16(1);
  u16(static_cast<std::uint16_t>(channels_));
  u32(static_cast<std::uint32_t>(rate_));
  // Bytes per second; mono at 44100 gives 88200. The next field is bytes per frame, 2 for mono and
  // 4 for stereo.
  u32(static_cast<std::uint32_t>(rate_ * channels_ * 2));
  u16(static_cast<std::uint16_t>(channels_ * 2));
  u16(16);
  tag("data");
  u32(dataBytes);
  // The cast keeps the two's complement bits, so -2 is written as FE FF.
  for (std::int16_t s : samples_) u16(static_cast<std::uint16_t>(s));
  return out;
}

bool AudioClip::writeWav(const std::string& path) const {
  auto bytes = toWav();
  std::ofstream f(path, std::ios::binary);
  // A failed open short-circuits the write, and both failures share one log line.
  if (!f || !f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    log::error("Audio: could not write {}", path);
    return false;
  }
  return true;
}

}  // namespace engine
