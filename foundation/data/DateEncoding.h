#pragma once
// Text forms of instants kept in the store.
//
// - Unix seconds: whole UTC seconds since 1970-01-01, truncated toward zero, as
//   decimal text. Some keys were 32-bit on older builds; values are computed in
//   64 bits here and the text is simply the decimal value.
// - The next-life instant: the decimal text of a signed 64-bit value with bit 63
//   set, bit 62 clear and bits 0-61 the UTC time in ticks of 100 ns since
//   0001-01-01 00:00:00. A value with bit 62 set instead (a UTC-marked date) is
//   read too; anything else reads as absent.
// - Local date-time text: "MM/dd/yyyy HH:mm:ss" in local time.
// Pure functions; the caller supplies "now" and the local offset.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Time.h"

namespace DateEncoding {

/// What a missing "next_life_time" reads as: 2020-08-25 20:39:16.7103090 UTC.
inline constexpr std::string_view kAbsentNextLifeTime = "-8586032189287672718";

/// Ticks of 100 ns.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// A whole decimal number: optional '-', digits only, fits in 64 bits.
/// Empty, blank, partial ("12x") or overflowing text gives none.
std::optional<std::int64_t> parseInteger(std::string_view text);

/// Instants read from the store go through clampStored... before any
/// arithmetic: from 1970-01-01 to 2200-01-01 UTC, so that a delay to one of
/// them, added to the clock, stays within what the clock holds (2262). A
/// damaged or hostile value (a claim time in the year 5138) reads as an edge.
inline constexpr std::int64_t kEarliestStoredUnixSeconds = 0;
inline constexpr std::int64_t kLatestStoredUnixSeconds = 7'258'118'400;  // 2200-01-01 00:00:00 UTC
std::int64_t clampStoredUnixSeconds(std::int64_t seconds);
engine::SystemTime clampStoredInstant(engine::SystemTime t);

/// Decimal text of Unix seconds.
std::string formatUnixSeconds(std::int64_t seconds);
/// Unix seconds from stored text, clamped (clampStoredUnixSeconds); none when
/// empty or unparsable.
std::optional<std::int64_t> parseUnixSeconds(std::string_view text);

/// Whole Unix seconds of `t`, truncated toward zero.
std::int64_t toUnixSeconds(engine::SystemTime t);

/// The next-life text of the UTC instant `utc` (kept to 100 ns, rounded down).
std::string encodeNextLifeTime(engine::SystemTime utc);
/// The instant of a next-life text; none when it is not such a text or the
/// instant lies outside what the clock can represent (about 1678 to 2262).
std::optional<engine::SystemTime> decodeNextLifeTime(std::string_view text);
/// decodeNextLifeTime, with absent or bad text reading as the absent value's instant.
engine::SystemTime decodeNextLifeTimeOrAbsent(std::string_view text);

/// "MM/dd/yyyy HH:mm:ss" of `utc` shifted by `localOffset`.
std::string formatLocalDateTime(engine::SystemTime utc, std::chrono::seconds localOffset);
/// The UTC instant of a local date-time text; none when it does not parse.
std::optional<engine::SystemTime> parseLocalDateTime(std::string_view text, std::chrono::seconds localOffset);

}  // namespace DateEncoding
