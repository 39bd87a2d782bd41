/*
 * Produces PCG32 numbers and maps them onto integer and float ranges. All draws advance one state
 * through nextU32(), so a seed repeats its results only if the same calls follow in the same
 * order.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {

namespace {

std::uint64_t clockSeed() {
  static std::atomic<std::uint64_t> counter{0};
  const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  const auto mono = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // Two generators made in the same tick still differ.
  return wall ^ (mono * 0x9e3779b97f4a7c15ULL) ^ (++counter * 0xbf58476d1ce4e5b9ULL);
}

}  // namespace

Random::Random() { seed(clockSeed()); }

void Random::seed(std::uint64_t seed, std::uint64_t stream) {
  seed_ = seed;
  state_ = 0;
  // The increment must be odd for the state to run through all 2^64 values.
  inc_ = (stream << 1u) | 1u;
  nextU32();
  state_ += seed;
  nextU32();
}

std::uint32_t Random::nextU32() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // With rot 0 the mask turns a shift by 32, which is undefined, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Random::bounded(std::uint32_t n) {
  // Reject the low values that would make some results more likely.
  const std::uint32_t threshold = (0u - n) % n;
  // The threshold is 2^32 mod n: for n = 6 it is 4, so 0 to 3 are drawn again and the 4294967292
  // values left divide evenly by 6. n must not be 0.
  for (;;) {
    const std::uint32_t r = nextU32();
    if (r >= threshold) return r % n;
  }
}

int Random::next(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(bounded(static_cast<std::uint32_t>(n)));
}

int Random::range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hiExclusive) - lo);
  return static_cast<int>(static_cast<std::int64_t>(lo) + bounded(span));
}

float Random::value01() { return static_cast<float>(nextU32() * (1.0 / 4294967295.0)); }

float Random::range(float lo, float hiInclusive) {
  if (!std::isfinite(lo) || !std::isfinite(hiInclusive)) return lo;
  const double t = nextU32() * (1.0 / 4294967295.0);
  const double v = lo + (static_cast<double>(hiInclusive) - lo) * t;
  // Rounding to float can step past an end; clamp needs its bounds in order, hence min and max.
  return std::clamp(static_cast<float>(v), std::min(lo, hiInclusive), std::max(lo, hiInclusive));
}

}  // namespace engine
