/*
 * Tables of inputs and expected strings pin down how countdowns, unlimited minutes, coin amounts
 * and prices are written. The functions are called directly, with no runtime or fixture, and each
 * failure prints the input that caused it.
 */
#include <gtest/gtest.h>

#include "meta/economy/EconomyText.h"

namespace {

using std::chrono::seconds;

// A full hour therefore reads the same as zero, and a negative time is held at 00:00.
TEST(EconomyText, CountdownShowsMinutesAndSecondsParts) {
  const struct {
    std::int64_t s;
    const char* text;
  } cases[] = {
      {0, "00:00"},    {59, "00:59"},   {60, "01:00"},   {1200, "20:00"},
      {1799, "29:59"}, {3599, "59:59"}, {3600, "00:00"}, {3930, "05:30"},  // 1 h 5 min 30 s: the hours are dropped
      {-5, "00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(economy_text::formatCountdown(seconds{c.s}), c.text) << c.s;
}

// A started minute counts as whole: 125 s is 2 min 5 s, shown as 3m. Minutes are not turned into
// hours.
TEST(EconomyText, UnlimitedMinutesRoundUp) {
  const struct {
    std::int64_t s;
    const char* text;
  } cases[] = {{125, "3m"}, {60, "1m"}, {61, "2m"}, {1, "1m"}, {0, "0m"}, {7200, "120m"}, {-3, "0m"}};
  for (const auto& c : cases) EXPECT_EQ(economy_text::formatUnlimitedMinutes(c.s), c.text) << c.s;
}

// INT64_MIN has no positive counterpart in 64 bits, so the formatter cannot simply negate its
// argument.
TEST(EconomyText, CoinsUseThousandsSeparators) {
  const struct {
    std::int64_t n;
    const char* text;
  } cases[] = {{0, "0"},
               {7, "7"},
               {999, "999"},
               {1000, "1,000"},
               {12345, "12,345"},
               {1234567, "1,234,567"},
               {2147483647, "2,147,483,647"},
               {-1500, "-1,500"},
               {INT64_MIN, "-9,223,372,036,854,775,808"}};
  for (const auto& c : cases) EXPECT_EQ(economy_text::formatCoins(c.n), c.text) << c.n;
}

// Each rupee sign in the text is replaced, not just the first; other currencies pass through
// unchanged.
TEST(EconomyText, PriceReplacesTheRupeeSignAndNamesAMissingPrice) {
  const struct {
    std::optional<std::string> price;
    const char* shown;
  } cases[] = {
      {"\u20B979.00", "Rs 79.00"},    {"$0.99", "$0.99"},  {"\u20B91,000 (\u20B9)", "Rs 1,000 (Rs )"},
      {"0,99 \u20AC", "0,99 \u20AC"}, {"", "Unavailable"}, {std::nullopt, "Unavailable"},
  };
  for (const auto& c : cases) EXPECT_EQ(economy_text::displayPrice(c.price), c.shown) << c.price.value_or("none");
}

}  // namespace
