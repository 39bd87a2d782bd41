/*
 * Turns times, amounts and prices into label text, clamping negative times to zero and falling
 * back to a fixed word when there is no price.
 */
#include "meta/economy/EconomyText.h"

#include <fmt/format.h>

namespace economy_text {

std::string formatCountdown(std::chrono::seconds timeLeft) {
  const std::int64_t total = std::max<std::int64_t>(0, timeLeft.count());
  return fmt::format("{:02}:{:02}", (total / 60) % 60, total % 60);
}

std::string formatUnlimitedMinutes(std::int64_t secondsLeft) {
  const std::int64_t s = std::max<std::int64_t>(0, secondsLeft);
  // Adding 59 before the division rounds up: 125 gives 184 / 60 = 3, while 0 stays 0.
  return fmt::format("{}m", (s + 59) / 60);
}

std::string formatCoins(std::int64_t amount) {
  const bool negative = amount < 0;
  // Digits of the magnitude, built from the end; unsigned so the lowest value has one too.
  std::uint64_t v = negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
  std::string out;
  int digits = 0;
  // The body runs at least once, so 0 gives "0". For 1234567 the buffer becomes "765,432,1" and is
  // reversed on return.
  do {
    if (digits > 0 && digits % 3 == 0) out.push_back(',');
    out.push_back(static_cast<char>('0' + v % 10));
    v /= 10;
    ++digits;
  } while (v > 0);
  if (negative) out.push_back('-');
  return {out.rbegin(), out.rend()};
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty `from` matches at every position, and the loop below would never end.
  if (from.empty()) return text;
  // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
  // again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string displayPrice(const std::optional<std::string>& localizedPrice) {
  if (!localizedPrice || localizedPrice->empty()) return kUnavailable;
  return replaceAll(*localizedPrice, "\u20B9", "Rs ");
}

}  // namespace economy_text
