#pragma once
// The valid range of every amount the game stores (coins, lives, boosters,
// stars), and the one way the accessors read them: a stored value outside its
// range (a damaged or hand-edited store) is read as the nearest end of it,
// with one log line per key and runtime. Writers store what they are given.
#include <limits>
#include <string_view>

#include "foundation/data/PiggyBankLimits.h"

namespace stored_amounts {

struct Range {
  int lo = 0;
  int hi = 0;
};

/// Counts that have no upper limit (gold and ad coins, lives, boosters owned;
/// credits stop at the largest int).
inline constexpr Range kCount{0, std::numeric_limits<int>::max()};
inline constexpr Range kPiggyCoins{0, PiggyBankLimits::PiggyCoinLimitMax};
inline constexpr Range kStars{0, 3};

/// The int under `key` (absent: 0), clamped to `range`.
int read(std::string_view key, Range range);

}  // namespace stored_amounts
