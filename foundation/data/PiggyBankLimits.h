#pragma once
// The piggy bank's fixed limits; the stored amount never exceeds the maximum.
#include <cstdint>

struct PiggyBankLimits {
  static constexpr int PiggyCoinLimitMin = 20;
  static constexpr int PiggyCoinLimitMax = 70;
  /// How long the full bank stays on offer, in seconds (two days).
  static constexpr std::int64_t resetTime = 172800;
};
