#pragma once
// The piggy bank's fixed limits and its in-app product; the stored amount
// never exceeds the maximum. PiggyBankManager (meta/economy) shows them under
// the design's names.
#include <cstdint>

struct PiggyBankLimits {
  static constexpr int PiggyCoinLimitMin = 20;
  static constexpr int PiggyCoinLimitMax = 70;
  /// How long the full bank stays on offer, in seconds (two days).
  static constexpr std::int64_t resetTime = 172800;
  /// The in-app product that buys the bank's coins.
  static constexpr const char* productID = "qvrnpiggybank01";
};
