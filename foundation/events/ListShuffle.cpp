/*
 * Keeps the one generator that all shuffles share, created on first use or after SetRng(nullptr).
 */
#include "foundation/events/ListShuffle.h"

#include <chrono>
#include <random>

namespace {
class ClockSeeded final : public ListShuffle::Random {
 public:
  ClockSeeded() : gen_(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}
  int Next(int n) override {
    // Without this guard, n = 0 would ask for the range 0 to -1, which the distribution does not
    // permit.
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(gen_);
  }

 private:
  std::mt19937 gen_;
};

std::unique_ptr<ListShuffle::Random>& slot() {
  static std::unique_ptr<ListShuffle::Random> rng;
  return rng;
}
}  // namespace

ListShuffle::Random& ListShuffle::Rng() {
  auto& s = slot();
  if (!s) s = std::make_unique<ClockSeeded>();
  return *s;
}

void ListShuffle::SetRng(std::unique_ptr<Random> rng) { slot() = std::move(rng); }
