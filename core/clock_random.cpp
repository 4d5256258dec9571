// The real random source: SplitMix64 steps, with the clock mixed into the state on re-seed.
#include "core/clock_random.h"

#include <chrono>
#include <utility>

namespace popuran {

namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

// SplitMix64's finaliser: a bijection on 64 bits that spreads every input bit.
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

std::uint64_t systemClockNow() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
}

ClockRandom::ClockRandom() : ClockRandom(mix(systemClockNow()), systemClockNow) {}

ClockRandom::ClockRandom(std::uint64_t seed) : ClockRandom(seed, systemClockNow) {}

ClockRandom::ClockRandom(std::uint64_t seed, Clock clock) : state_(seed), clock_(std::move(clock)) {}

double ClockRandom::draw() {
  state_ += kGolden;
  // The top 24 bits of the mixed state, scaled by 2^-24: exact in a double, below 1.
  return static_cast<double>(mix(state_) >> 40) / 16777216.0;
}

void ClockRandom::reseedFromClock() {
  // For a fixed time t, s -> mix(s ^ mix(t)) is a bijection: distinct states stay distinct,
  // and the old state keeps its part in the new one.
  state_ = mix(state_ ^ mix(clock_())) + kGolden;
}

}  // namespace popuran
