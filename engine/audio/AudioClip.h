#pragma once
// Decoded sound: 16-bit signed PCM, interleaved when there is more than one
// channel. Immutable once made; players share it through shared_ptr.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
  std::size_t frameCount() const { return frames_; }
  /// Exactly frameCount / sampleRate.
  double lengthSeconds() const { return static_cast<double>(frameCount()) / rate_; }
  const std::vector<std::int16_t>& samples() const { return samples_; }

  /// RIFF/WAVE bytes of this clip (for tools and checks).
  std::vector<std::uint8_t> toWav() const;
  /// Writes toWav() to `path`; logs and answers false on failure.
  bool writeWav(const std::string& path) const;

  /// The clip as bytes (rate, channels, samples), for caches of made sounds.
  std::string toBytes() const;
  /// A clip from toBytes(); nullopt on truncated or absurd data. Without
  /// `withSamples` the result is lengthOnly().
  static std::optional<AudioClip> fromBytes(std::string_view in, std::string name, bool withSamples = true);
  /// The same clip without its samples: its length is all a silent backend
  /// needs, at no memory.
  AudioClip lengthOnly() const;
  /// False for a lengthOnly() clip (of some length).
  bool hasSamples() const { return frames_ == 0 || !samples_.empty(); }

 private:
  AudioClip(std::string name, std::size_t frames, int sampleRate, int channels);
  std::string name_;
  std::vector<std::int16_t> samples_;
  std::size_t frames_ = 0;
  int rate_;
  int channels_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
