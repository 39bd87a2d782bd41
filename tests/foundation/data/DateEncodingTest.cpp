/*
 * Checks the conversions between instants and the texts they are stored as: next-life times, Unix
 * seconds, and local date-and-time text. A next-life text is a signed 64-bit integer that holds a
 * count of 100 ns ticks in its low bits and a mark in the top two. A text that cannot be read
 * comes back as an empty optional, and the caller picks the fallback.
 */
#include <gtest/gtest.h>

#include "foundation/data/DateEncoding.h"

using namespace std::chrono;
using namespace DateEncoding;

TEST(DateEncoding, AbsentNextLifeTimeIsTheDocumentedInstant) {
  auto t = decodeNextLifeTime(kAbsentNextLifeTime);
  ASSERT_TRUE(t);
  // Clearing bit 63 of -8586032189287672718 leaves 637339847567103090 ticks. The last seven
  // digits, 7103090, are the part of a second added here.
  const auto expected = sys_days{2020y / August / 25} + 20h + 39min + 16s + Ticks{7103090};
  EXPECT_EQ(*t, expected);
  EXPECT_EQ(encodeNextLifeTime(*t), kAbsentNextLifeTime);
}

TEST(DateEncoding, NextLifeTimeRoundTripsToTheTick) {
  // The 1999 case sits one tick before midnight, so rounding up anywhere would carry it into the
  // year 2000.
  const engine::SystemTime cases[] = {
      sys_days{2027y / January / 1} + 0s,
      sys_days{2038y / January / 19} + 3h + 14min + 8s,  // past the 32-bit second range
      sys_days{1999y / December / 31} + 23h + 59min + 59s + Ticks{9999999},
      sys_days{2200y / June / 1} + 12h,
  };
  for (auto t : cases) {
    const std::string text = encodeNextLifeTime(t);
    EXPECT_EQ(text[0], '-') << "bit 63 set";
    EXPECT_EQ(decodeNextLifeTime(text), t) << text;
  }
  // Below a tick is dropped.
  const auto fine = sys_days{2027y / January / 1} + 150ns;
  EXPECT_EQ(decodeNextLifeTime(encodeNextLifeTime(fine)), sys_days{2027y / January / 1} + 100ns);
}

// The last four texts are valid 64-bit integers, turned down for their marks or their tick count,
// so a successful integer parse alone does not make an instant.
TEST(DateEncoding, UnreadableNextLifeTextsAreAbsent) {
  const char* cases[] = {
      "",
      "x",
      "123abc",
      " -8586032189287672718",
      "-8586032189287672718 ",
      "+1",
      "99999999999999999999999",  // overflows 64 bits
      "637339847567103090",       // ticks without the local mark (bits 63 and 62 clear)
      "-1",                       // both marks set
      "-6067993060854775808",     // marked, but ticks beyond year 9999
      "-9223372036854775808",     // marked, tick 0: year 1, outside the clock's range
  };
  for (const char* text : cases) {
    EXPECT_FALSE(decodeNextLifeTime(text)) << text;
    EXPECT_EQ(decodeNextLifeTimeOrAbsent(text), *decodeNextLifeTime(kAbsentNextLifeTime)) << text;
  }
}

TEST(DateEncoding, UtcMarkedValuesAreReadToo) {
  const auto t = sys_days{2024y / March / 3} + 1h;
  const auto local = static_cast<std::uint64_t>(*parseInteger(encodeNextLifeTime(t)));
  // Moves the mark from bit 63 to bit 62 and keeps the ticks. The same instant must come back, so
  // neither mark makes the decoder add a time offset.
  const auto utc = (local & ~(std::uint64_t{1} << 63)) | (std::uint64_t{1} << 62);
  EXPECT_EQ(decodeNextLifeTime(std::to_string(static_cast<std::int64_t>(utc))), t);
}

TEST(DateEncoding, IntegersParseWhole) {
  const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
      {"0", 0},
      {"1798761600", 1798761600},
      {"-5", -5},
      {"4102444800", 4102444800},
      {"", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"-", std::nullopt},
      {"9223372036854775808", std::nullopt},
  };
  for (auto& [text, v] : cases) EXPECT_EQ(parseInteger(text), v) << text;
  EXPECT_EQ(formatUnixSeconds(4102444800), "4102444800");
}

TEST(DateEncoding, StoredSecondsAreClampedBeforeAnyArithmetic) {
  // The year 5107 is pulled back to the latest bound and -5 is raised to the earliest. Without
  // bounds, turning the largest value into a finer clock unit would overflow 64 bits.
  const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
      {"1798761600", 1798761600},
      {"4102444800", 4102444800},                         // 2100
      {"99000000000", kLatestStoredUnixSeconds},          // the year 5107
      {"9223372036854775807", kLatestStoredUnixSeconds},  // the largest
      {"-5", kEarliestStoredUnixSeconds},
      {"-9223372036854775808", kEarliestStoredUnixSeconds},  // the smallest
      {"x", std::nullopt},
  };
  for (auto& [text, v] : cases) EXPECT_EQ(parseUnixSeconds(text), v) << text;
  const engine::SystemTime latest{std::chrono::seconds{kLatestStoredUnixSeconds}};
  EXPECT_EQ(clampStoredInstant(latest + std::chrono::hours{24 * 365 * 60}), latest);
  EXPECT_EQ(clampStoredInstant(engine::SystemTime{} - std::chrono::hours{1}), engine::SystemTime{});
  EXPECT_EQ(formatLocalDateTime(latest, std::chrono::seconds{0}), "01/01/2200 00:00:00");
}

// The offset is added when formatting and taken off when parsing. Parsing is strict: 30 February,
// hour 24, digits without padding and other separators are turned down.
TEST(DateEncoding, LocalDateTimeText) {
  const auto t = sys_days{2026y / December / 31} + 23h + 30min + 5s;
  EXPECT_EQ(formatLocalDateTime(t, 0s), "12/31/2026 23:30:05");
  EXPECT_EQ(formatLocalDateTime(t, 1h), "01/01/2027 00:30:05");
  EXPECT_EQ(formatLocalDateTime(t, -5h), "12/31/2026 18:30:05");
  EXPECT_EQ(parseLocalDateTime("01/01/2027 00:30:05", 1h), t);
  for (const char* bad : {"", "13/01/2027 00:00:00", "02/30/2027 00:00:00", "01/01/2027 24:00:00", "1/1/2027 0:0:0",
                          "01-01-2027 00:00:00"})
    EXPECT_FALSE(parseLocalDateTime(bad, 0s)) << bad;
}
