/*
 * Checks the arithmetic that turns a stored life count and the time since the next life fell due
 * into a new count, a countdown and a flag for storing. A positive sinceDue lies in the past, a
 * negative one is still ahead. No clock or prefs are involved, so each case is a plain call.
 */
#include <gtest/gtest.h>

#include "meta/economy/LivesRecount.h"

namespace {

using namespace std::chrono;

constexpr LivesRules kRules{.maxLives = 5, .timeToNextLifeSeconds = 1800};

// Traced for 40 min past due: one life for the due time, 40 / 30 = 1 more, so 2 becomes 4; 10 min
// of the next wait are used up, leaving 1200 s. At the cap there is no countdown at all.
TEST(LivesRecount, AbsenceTable) {
  const struct {
    const char* name;
    int lives;
    std::optional<nanoseconds> sinceDue;
    int expectLives;
    bool expectStore;
    std::optional<std::int64_t> expectCountdown;
  } cases[] = {
      {"due 70 min ago: 2 + 2 + 1", 2, minutes{70}, 5, true, std::nullopt},
      {"due 40 min ago", 2, minutes{40}, 4, true, 1200},
      {"due in 5 min", 2, -minutes{5}, 2, false, 300},
      {"due in 5 min 0.6 s: truncated", 2, -(minutes{5} + milliseconds{600}), 2, false, 300},
      {"due just now", 3, nanoseconds{0}, 4, true, 1800},
      {"due 29 min 59.9 s ago", 3, minutes{29} + seconds{59} + milliseconds{900}, 4, true, 1},
      {"due exactly one life ago", 3, seconds{1800}, 5, true, std::nullopt},
      {"due years ago", 0, hours{24 * 400}, 5, true, std::nullopt},
      {"full: nothing to count", 5, minutes{70}, 5, false, std::nullopt},
      {"above the cap stays", 7, minutes{70}, 7, false, std::nullopt},
      {"below the cap, no time stored: a fresh life's wait", 3, std::nullopt, 3, false, 1800},
      {"a negative count is repaired", -2, -minutes{10}, 0, true, 600},
  };
  for (const auto& c : cases) {
    const LivesRecount r = recountLives(c.lives, kRules, c.sinceDue);
    EXPECT_EQ(r.lives, c.expectLives) << c.name;
    EXPECT_EQ(r.store, c.expectStore) << c.name;
    EXPECT_EQ(r.countdownSeconds, c.expectCountdown) << c.name;
    EXPECT_FALSE(r.dueClamped) << c.name;
  }
}

// A due time 50 years ahead is cut to a single interval, and dueClamped tells the caller.
TEST(LivesRecount, AFarFutureDueTimeWaitsOneLifeAtMost) {
  const LivesRecount r = recountLives(1, kRules, -hours{24 * 365 * 50});
  EXPECT_EQ(r.lives, 1);
  EXPECT_EQ(r.countdownSeconds, 1800);
  EXPECT_TRUE(r.dueClamped);
}

// With no interval to divide by, a due life fills the count to the cap and leaves no countdown.
TEST(LivesRecount, BadRulesNeverDivideByZero) {
  const LivesRecount r = recountLives(1, {.maxLives = 5, .timeToNextLifeSeconds = 0}, seconds{10});
  EXPECT_EQ(r.lives, 5);
  EXPECT_FALSE(r.countdownSeconds);
}

}  // namespace
