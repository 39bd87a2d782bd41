#pragma once
// Decoded sound: 16-bit signed PCM, interleaved when there is more than one
// channel. Immutable once made; players share it through shared_ptr.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kDefaultRate = 44100;

  AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate = kDefaultRate, int channels = 1);

  const std::string& name() const { return name_; }
  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }
  /// Samples per channel.
  std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  /// Exactly frameCount / sampleRate.
  double lengthSeconds() const { return static_cast<double>(frameCount()) / rate_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }

  /// RIFF/WAVE bytes of this clip (for tools and checks).
  std::vector<std::uint8_t> toWav() const;
  /// Writes toWav() to `path`; logs and answers false on failure.
  bool writeWav(const std::string& path) const;

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  int rate_;
  int channels_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
