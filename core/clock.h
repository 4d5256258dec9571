// A monotonic clock, read as the time since a fixed point. The contest lays its ticks
// out on one; tests hand in a clock they move by hand.
#pragma once

#include <chrono>
#include <functional>

namespace popuran {

using MonotonicClock = std::function<std::chrono::nanoseconds()>;

// The system's steady clock.
inline std::chrono::nanoseconds steadyNow() { return std::chrono::steady_clock::now().time_since_epoch(); }

}  // namespace popuran
