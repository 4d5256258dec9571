// The program's real random source: a 64-bit generator that draws 24-bit values and
// mixes the clock into its state on request.
#pragma once

#include <cstdint>
#include <functional>

#include "core/random.h"

namespace popuran {

class ClockRandom : public RandomSource {
 public:
  // Reads the clock's current time in some fixed unit; any monotonic or wall clock will do.
  using Clock = std::function<std::uint64_t()>;

  // Seeded from the system clock, re-seeded from it.
  ClockRandom();
  // A fixed starting state (tests); re-seeds still read the system clock.
  explicit ClockRandom(std::uint64_t seed);
  // A fixed starting state and a chosen clock (tests: a clock that never moves).
  ClockRandom(std::uint64_t seed, Clock clock);

  // A multiple of 2^-24 in [0, 1).
  double draw() override;
  // Mixes the time into the state. The mix is a bijection of the state for a given time,
  // so two re-seeds in one clock tick from different states lead to different states:
  // the sequence goes on, it never restarts.
  void reseedFromClock() override;

 private:
  std::uint64_t state_;
  Clock clock_;
};

// Nanoseconds of the system clock since its epoch.
std::uint64_t systemClockNow();

}  // namespace popuran
