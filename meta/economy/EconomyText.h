#pragma once
// The texts the lives and coin displays show. Pure functions.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace economy_text {

/// "MM:SS" from the minutes and seconds parts of `timeLeft`; hours are
/// dropped (1 h 5 min 30 s reads "05:30"), a negative span reads "00:00".
std::string formatCountdown(std::chrono::seconds timeLeft);

/// Unlimited lives left as whole minutes, rounded up: 125 s reads "3m", 60 s "1m".
std::string formatUnlimitedMinutes(std::int64_t secondsLeft);

/// A coin amount with thousands separators and no decimals: 1234567 reads "1,234,567".
std::string formatCoins(std::int64_t amount);

/// What a price label shows: the store's price text with every "₹" replaced
/// by "Rs ", or "Unavailable" when the store has no price.
std::string displayPrice(const std::optional<std::string>& localizedPrice);

/// Every occurrence of `from` in `text` replaced by `to` (UTF-8 safe: whole byte sequences).
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

inline constexpr const char* kFull = "Full";
inline constexpr const char* kUnlimited = "Unlimited";
inline constexpr const char* kUnavailable = "Unavailable";

}  // namespace economy_text
