// The real random source: resolution, reproducibility, re-seeding and its distribution.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <set>

#include "core/clock_random.h"
#include "core/rules.h"

namespace popuran {
namespace {

// A clock that never moves: every re-seed falls in the same tick.
ClockRandom::Clock stoppedClock(std::uint64_t t) {
  return [t] { return t; };
}

// A draw must be a multiple of 2^-24 in [0, 1): ransu's exactness depends on it.
TEST(ClockRandom, TwentyFourBitDrawsBelowOne) {
  ClockRandom random(1);
  double smallest = 1.0;
  double largest = 0.0;
  for (int i = 0; i < 200000; ++i) {
    const double r = random.draw();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    const double scaled = r * 16777216.0;
    ASSERT_EQ(scaled, std::floor(scaled)) << r;
    smallest = std::min(smallest, r);
    largest = std::max(largest, r);
  }
  EXPECT_LT(smallest, 0.001);
  EXPECT_GT(largest, 0.999);
}

// A fixed seed and a fixed clock give a fixed sequence; another seed another one.
TEST(ClockRandom, FixedSeedIsReproducible) {
  ClockRandom a(7, stoppedClock(99));
  ClockRandom b(7, stoppedClock(99));
  ClockRandom c(8, stoppedClock(99));
  int sameAsOtherSeed = 0;
  for (int i = 0; i < 100; ++i) {
    if (i % 3 == 0) {
      a.reseedFromClock();
      b.reseedFromClock();
      c.reseedFromClock();
    }
    const double ra = a.draw();
    EXPECT_EQ(ra, b.draw());
    if (ra == c.draw()) ++sameAsOtherSeed;
  }
  EXPECT_LT(sameAsOtherSeed, 3);
}

// Re-seeding in one clock tick must not restart the sequence: two ransu calls in the same
// tick still draw different values.
TEST(ClockRandom, ReseedsInOneTickNeverRestart) {
  ClockRandom random(2024, stoppedClock(123456789));
  std::set<double> seen;
  for (int i = 0; i < 1000; ++i) {
    random.reseedFromClock();
    seen.insert(random.draw());
  }
  EXPECT_GE(seen.size(), 995u);

  // The same start, re-seeded once or twice before a draw, draws differently.
  ClockRandom once(5, stoppedClock(1));
  ClockRandom twice(5, stoppedClock(1));
  once.reseedFromClock();
  twice.reseedFromClock();
  twice.reseedFromClock();
  EXPECT_NE(once.draw(), twice.draw());
}

// The time goes into the state: the same start re-seeded at two times draws differently.
TEST(ClockRandom, ReseedMixesTheTime) {
  ClockRandom early(5, stoppedClock(1000));
  ClockRandom late(5, stoppedClock(1001));
  early.reseedFromClock();
  late.reseedFromClock();
  EXPECT_NE(early.draw(), late.draw());
}

// The system clock stands behind the default source.
TEST(ClockRandom, SystemClockSourceDrawsInRange) {
  ClockRandom random;
  for (int i = 0; i < 1000; ++i) {
    random.reseedFromClock();
    const double r = random.draw();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
  EXPECT_GT(systemClockNow(), 0u);
}

// ransu(20) through the real source, re-seeded in one tick each time, must be uniform on 1..20.
// Fixed seed and stopped clock: the same 20000 values on every run, so the check cannot flake.
TEST(ClockRandom, RansuTwentyIsUniform) {
  ClockRandom random(20240601, stoppedClock(86399));
  constexpr int kDraws = 20000;
  std::array<int, 21> counts{};
  for (int i = 0; i < kDraws; ++i) {
    const Number v = ransu(20, random);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 20);
    ++counts[v];
  }
  const double expected = kDraws / 20.0;
  double chiSquare = 0.0;
  for (int v = 1; v <= 20; ++v) chiSquare += (counts[v] - expected) * (counts[v] - expected) / expected;
  // 19 degrees of freedom: 43.82 is the 0.1 % upper point.
  EXPECT_LT(chiSquare, 43.82);
}

// The fatigue rolls draw without re-seeding: the plain sequence must be uniform too.
TEST(ClockRandom, FatigueDigitsAreUniform) {
  ClockRandom random(31337);
  constexpr int kDraws = 10000;
  std::array<int, 10> counts{};
  for (int i = 0; i < kDraws; ++i) ++counts[static_cast<int>(std::floor(10.0 * random.draw()))];
  double chiSquare = 0.0;
  for (int c : counts) chiSquare += (c - 1000.0) * (c - 1000.0) / 1000.0;
  // 9 degrees of freedom: 27.88 is the 0.1 % upper point.
  EXPECT_LT(chiSquare, 27.88);
}

}  // namespace
}  // namespace popuran
