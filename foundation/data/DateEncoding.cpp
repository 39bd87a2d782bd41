/*
 * Turns stored text into instants and back. The integer forms share one path: parseInteger accepts
 * or refuses the text as a whole, then a range step follows, which clamps Unix seconds but refuses
 * a next-life value. The local date-time form reads fixed columns instead and checks them against
 * the calendar. Bad text comes back as an empty optional, except where a caller asks for the
 * absent value. No state is kept, so the functions can be called in any order.
 */
#include "foundation/data/DateEncoding.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace DateEncoding {

namespace {

using namespace std::chrono;

// 0001-01-01 to 1970-01-01 in ticks.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// 9999-12-31 23:59:59.9999999 in ticks.
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr std::uint64_t kLocalKind = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcKind = std::uint64_t{1} << 62;
// Bits 0 to 61. kMaxTicks is about 3.16e18 and this mask about 4.61e18, so a valid tick count
// never spills into the two kind bits.
constexpr std::uint64_t kTicksMask = kUtcKind - 1;

// Ticks (since the Unix epoch) that engine::SystemTime can hold.
constexpr std::int64_t kMinRepresentable = duration_cast<Ticks>(engine::SystemTime::duration::min()).count() + 1;
constexpr std::int64_t kMaxRepresentable = duration_cast<Ticks>(engine::SystemTime::duration::max()).count() - 1;

}  // namespace

std::optional<std::int64_t> parseInteger(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so "12x" yields 12 without an error;
  // comparing `end` with the end of the text is what refuses it.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::string formatUnixSeconds(std::int64_t seconds) { return std::to_string(seconds); }

std::int64_t clampStoredUnixSeconds(std::int64_t seconds) {
  return std::clamp(seconds, kEarliestStoredUnixSeconds, kLatestStoredUnixSeconds);
}

engine::SystemTime clampStoredInstant(engine::SystemTime t) {
  const engine::SystemTime earliest{std::chrono::seconds{kEarliestStoredUnixSeconds}};
  const engine::SystemTime latest{std::chrono::seconds{kLatestStoredUnixSeconds}};
  return std::clamp(t, earliest, latest);
}

std::optional<std::int64_t> parseUnixSeconds(std::string_view text) {
  const auto s = parseInteger(text);
  if (!s) return std::nullopt;
  return clampStoredUnixSeconds(*s);
}

std::int64_t toUnixSeconds(engine::SystemTime t) { return duration_cast<seconds>(t.time_since_epoch()).count(); }

std::string encodeNextLifeTime(engine::SystemTime utc) {
  // Rounds down on both sides of 1970: -150 ns becomes tick -2, where a plain cast would give -1.
  const std::int64_t sinceUnix = floor<Ticks>(utc.time_since_epoch()).count();
  const std::int64_t ticks = kUnixEpochTicks + sinceUnix;  // SystemTime's range keeps this in 0..kMaxTicks
  const std::uint64_t bits = kLocalKind | (static_cast<std::uint64_t>(ticks) & kTicksMask);
  return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<engine::SystemTime> decodeNextLifeTime(std::string_view text) {
  auto v = parseInteger(text);
  if (!v) return std::nullopt;
  const auto bits = static_cast<std::uint64_t>(*v);
  const std::uint64_t kind = bits & ~kTicksMask;
  // Exactly one of the two top bits must be set; neither or both is refused.
  if (kind != kLocalKind && kind != kUtcKind) return std::nullopt;
  const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if (ticks > kMaxTicks) return std::nullopt;
  const std::int64_t sinceUnix = ticks - kUnixEpochTicks;
  if (sinceUnix < kMinRepresentable || sinceUnix > kMaxRepresentable) return std::nullopt;
  return engine::SystemTime(duration_cast<engine::SystemTime::duration>(Ticks(sinceUnix)));
}

engine::SystemTime decodeNextLifeTimeOrAbsent(std::string_view text) {
  if (auto t = decodeNextLifeTime(text)) return *t;
  // The dereference relies on kAbsentNextLifeTime decoding: without its top bit it holds
  // 637339847567103090 ticks, which is 1598387956.710309 seconds after 1970 and well within range.
  // Any replacement must decode too.
  return *decodeNextLifeTime(kAbsentNextLifeTime);
}

std::string formatLocalDateTime(engine::SystemTime utc, std::chrono::seconds localOffset) {
  const auto local = floor<seconds>(utc) + localOffset;
  // floor, unlike a cast, keeps the time of day from going negative before 1970. 02:00 on
  // 1970-01-01 with an offset of -5 hours gives 12/31/1969 21:00:00.
  const auto day = floor<days>(local);
  const year_month_day ymd{day};
  const hh_mm_ss hms{local - day};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), static_cast<int>(hms.hours().count()),
                static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
  return buf;
}

std::optional<engine::SystemTime> parseLocalDateTime(std::string_view text, std::chrono::seconds localOffset) {
  // Fixed layout: MM/dd/yyyy HH:mm:ss
  if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  auto field = [&](std::size_t at, std::size_t len) -> std::optional<int> {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + len, v);
    if (ec != std::errc{} || end != text.data() + at + len || v < 0) return std::nullopt;
    return v;
  };
  auto mo = field(0, 2), d = field(3, 2), y = field(6, 4), h = field(11, 2), mi = field(14, 2), s = field(17, 2);
  if (!mo || !d || !y || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  // Catches what the field checks let through, such as month 13 or 02/30, before the date is
  // turned into a day count.
  if (!ymd.ok()) return std::nullopt;
  const auto local = sys_days{ymd} + hours{*h} + minutes{*mi} + seconds{*s};
  return engine::SystemTime(local - localOffset);
}

}  // namespace DateEncoding
