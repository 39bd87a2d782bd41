#pragma once
// Seedable random numbers: PCG32 (64-bit state, 32-bit output), so a seed
// gives the same sequence on every platform and standard library.
//
// The engine's shared generator is a service of the current runtime, seeded
// from the clock: engine::random().range(0, 5). Tests seed it (or their own
// Random) for repeatable runs. Main thread only.
#include <cstdint>

#include "engine/core/Runtime.h"

namespace engine {

class Random : public Service {
 public:
  /// The stream used when none is given.
  static constexpr std::uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

  /// Seeded from the clock (each instance differently).
  Random();
  explicit Random(std::uint64_t seed, std::uint64_t stream = kDefaultStream) { this->seed(seed, stream); }

  /// Restarts the sequence; the same seed and stream give the same numbers.
  void seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream);
  /// The seed last given (or drawn from the clock), for logging a run.
  std::uint64_t seedValue() const { return seed_; }

  /// Uniform over all 32-bit values.
  std::uint32_t nextU32();
  /// Uniform in [0, n), without modulo bias; 0 when n <= 0.
  int next(int n);
  /// Uniform in [lo, hiExclusive); lo when hiExclusive <= lo. Any int range.
  int range(int lo, int hiExclusive);
  /// Uniform in [lo, hiInclusive], both ends possible; the order of the ends
  /// does not matter. lo when either end is not finite.
  float range(float lo, float hiInclusive);
  /// Uniform in [0, 1], both ends possible.
  float value01();

 private:
  std::uint32_t bounded(std::uint32_t n);

  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 1;
  std::uint64_t seed_ = 0;
};

/// The current runtime's generator (created, clock-seeded, on first use).
inline Random& random() { return Runtime::current().service<Random>(); }

}  // namespace engine
