/*
 * Checks that a seed fixes the generator's sequence, that integer and float ranges keep their
 * bounds even when empty, reversed or extreme, and that a runtime shares one generator. Apart from
 * the pair seeded from the clock, the draws come from fixed seeds, so the statistical limits give
 * the same result on each run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/testing/FrameDriver.h"

using engine::Random;

TEST(Random, MatchesThePcg32ReferenceSequence) {
  // First outputs of the reference generator seeded with (42, 54).
  Random r(42, 54);
  const std::uint32_t want[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t w : want) EXPECT_EQ(r.nextU32(), w);
}

TEST(Random, SameSeedSameSequence) {
  auto draw = [](Random& r) {
    std::vector<int> out;
    for (int i = 0; i < 200; ++i) out.push_back(r.range(-50, 50));
    return out;
  };
  Random a(7), b(7), c(8);
  const auto first = draw(a);
  EXPECT_EQ(first, draw(b));
  EXPECT_NE(first, draw(c));
  // Seeding again restarts the sequence from its beginning, although 200 numbers have been drawn
  // since.
  a.seed(7);
  EXPECT_EQ(draw(a), first);
  EXPECT_EQ(a.seedValue(), 7u);
  // Clock-seeded generators made back to back still differ.
  Random d, e;
  EXPECT_NE(draw(d), draw(e));
}

TEST(Random, IntegerBounds) {
  struct Case {
    int lo, hi;  // range(lo, hi); next(hi) when lo is 0
    // Both ends are inclusive here, while range() leaves `hi` out: {0, 6} gives 0 to 5.
    int wantMin, wantMax;
  } cases[] = {
      {0, 1, 0, 0},
      {0, 2, 0, 1},
      {0, 6, 0, 5},
      {-3, 3, -3, 2},
      {5, 5, 5, 5},  // empty: lo
      {5, 2, 5, 5},  // reversed: lo
      {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
      {INT_MIN, INT_MIN + 3, INT_MIN, INT_MIN + 2},
  };
  Random r(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = r.range(c.lo, c.hi);
      ASSERT_GE(v, c.wantMin);
      ASSERT_LE(v, c.wantMax);
      seen.insert(v);
      if (c.lo == 0) {
        const int n = r.next(c.hi);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, std::max(c.hi, 1));
      }
    }
    if (c.wantMax - c.wantMin < 10) {
      // With at most six possible values, 2000 draws should hit each one. For -3..3 that is 2 -
      // (-3) + 1 = 6 values.
      EXPECT_EQ(seen.size(), std::size_t(c.wantMax - c.wantMin + 1));
    }
  }
  for (int n : {0, -1, INT_MIN}) EXPECT_EQ(r.next(n), 0);
  // The whole int range.
  bool negative = false, positive = false;
  // The width of this range, 2^32 - 1, does not fit in an int, so computing it as hi - lo in int
  // would overflow.
  for (int i = 0; i < 100; ++i) {
    const int v = r.range(INT_MIN, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, SmallRangesAreEven) {
  Random r(12345);
  int counts[6] = {};
  // Each value is expected 10000 times with a standard deviation of about 91, so the limits of 500
  // either way are over five deviations out.
  for (int i = 0; i < 60000; ++i) ++counts[r.next(6)];
  for (int c : counts) {
    EXPECT_GT(c, 9500);
    EXPECT_LT(c, 10500);
  }
}

TEST(Random, FloatBounds) {
  struct Case {
    float lo, hi, wantMin, wantMax;
  } cases[] = {
      {0.f, 1.f, 0.f, 1.f},
      {-2.5f, 2.5f, -2.5f, 2.5f},
      {3.f, 3.f, 3.f, 3.f},
      {1.f, -1.f, -1.f, 1.f},  // reversed ends
      {-3.4e38f, 3.4e38f, -3.4e38f, 3.4e38f},
  };
  Random r(3);
  for (const auto& c : cases) {
    // Started at the opposite ends, so the first draw replaces both.
    float lowest = c.wantMax, highest = c.wantMin;
    for (int i = 0; i < 5000; ++i) {
      const float v = r.range(c.lo, c.hi);
      ASSERT_GE(v, c.wantMin);
      ASSERT_LE(v, c.wantMax);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    // The draws spread over the range rather than sticking to one end.
    const double slack = (double(c.wantMax) - c.wantMin) * 0.01;
    // The slack is one percent of the width, 0.05 for -2.5..2.5. It is worked out in double
    // because the width of the last case, 6.8e38, is beyond float.
    EXPECT_LE(lowest, c.wantMin + slack);
    EXPECT_GE(highest, c.wantMax - slack);
  }
  // Ends that are not finite give lo back.
  EXPECT_EQ(r.range(2.f, std::numeric_limits<float>::infinity()), 2.f);
  // A NaN compares unequal even to itself, so isnan() has to check that `lo` came back.
  EXPECT_TRUE(std::isnan(r.range(std::numeric_limits<float>::quiet_NaN(), 1.f)));
  for (int i = 0; i < 1000; ++i) {
    const float v = r.value01();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
  }
}

TEST(Random, RuntimeServiceIsSharedAndSeedable) {
  engine::testing::TestRuntime t;
  // random() gives the generator of the runtime inside `t`, which therefore has to exist first.
  engine::random().seed(99);
  const int first = engine::random().next(1000);
  EXPECT_EQ(&engine::random(), &t.runtime.service<Random>());
  Random same(99);
  EXPECT_EQ(first, same.next(1000));
}
