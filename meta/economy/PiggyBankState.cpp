/*
 * Turns coin counts and spans of seconds into texts and flags, keeping nothing between calls. Both
 * thresholds are tested only in isFull() and isBuyable(), so the map button and popup change state
 * at the same count.
 */
#include "meta/economy/PiggyBankState.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/data/PiggyBankLimits.h"
#include "meta/economy/EconomyText.h"

namespace piggy_bank_state {

bool isFull(int coins) { return coins >= PiggyBankLimits::PiggyCoinLimitMax; }
bool isBuyable(int coins) { return coins >= PiggyBankLimits::PiggyCoinLimitMin; }

std::string_view description(int coins) {
  // Tested first, because a full count also passes isBuyable().
  if (isFull(coins)) return kDescriptionFull;
  if (isBuyable(coins)) return kDescriptionCharged;
  return kDescriptionFilling;
}

std::string coinText(int coins) {
  if (isFull(coins)) return kFull;
  return fmt::format("{:02} / {:02}", coins, PiggyBankLimits::PiggyCoinLimitMax);
}

std::string timerText(std::int64_t seconds) {
  // 7325 s gives 2 h, 2 min and 5 s: "02:02:05". In C++ the remainder of a negative number is not
  // positive, hence the floor on every part.
  const std::int64_t h = std::max<std::int64_t>(seconds / 3600, 0);
  const std::int64_t m = std::max<std::int64_t>(seconds % 3600 / 60, 0);
  const std::int64_t s = std::max<std::int64_t>(seconds % 3600 % 60, 0);
  return fmt::format("{:02}:{:02}:{:02}", h, m, s);
}

// One hour in, 172800 - 3600 = 169200 s remain, shown as "47:00:00".
std::int64_t secondsLeft(std::int64_t elapsedSeconds) { return PiggyBankLimits::resetTime - elapsedSeconds; }

std::string buyText(const std::optional<std::string>& localizedPrice) {
  if (!localizedPrice || localizedPrice->empty()) return kUnavailable;
  return "Open " + economy_text::replaceAll(*localizedPrice, "\u20B9", "Rs ");
}

PopupLook popupLook(int coins, bool lastCall) {
  PopupLook look;
  // The casts matter: 35 / 70 in whole numbers would be 0, not 0.5. The clamp covers counts
  // outside 0 to 70.
  look.fill = std::clamp(static_cast<float>(coins) / static_cast<float>(PiggyBankLimits::PiggyCoinLimitMax), 0.f, 1.f);
  if (lastCall) {
    look.description = kDescriptionFull;
    look.buyShown = true;
    look.progressShown = false;
    look.fullPigShown = true;
    look.lastCallTextShown = true;
    return look;
  }
  look.description = description(coins);
  look.buyShown = isBuyable(coins);
  look.progressShown = !isFull(coins);
  look.fullPigShown = isFull(coins);
  return look;
}

}  // namespace piggy_bank_state
