// 16-bit checked arithmetic: every state change of the rules goes through it.
// A result outside the 16-bit signed range throws OverflowError; nothing wraps and
// nothing is undefined, since the work is done in a wider type before narrowing.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "core/rules.h"
#include "core/state.h"

namespace popuran {

inline constexpr std::int64_t kNumberMin = std::numeric_limits<Number>::min();
inline constexpr std::int64_t kNumberMax = std::numeric_limits<Number>::max();

// The value as a Number, or OverflowError naming what was being worked out.
inline Number checkedNumber(std::int64_t value, const char* what = "value") {
  if (value < kNumberMin || value > kNumberMax) {
    throw OverflowError(std::string("16-bit overflow: ") + what + " = " + std::to_string(value) +
                        " is outside -32768..32767");
  }
  return static_cast<Number>(value);
}

inline Number checkedAdd(Number a, Number b) {
  return checkedNumber(std::int64_t{a} + std::int64_t{b}, "sum");
}

inline Number checkedSub(Number a, Number b) {
  return checkedNumber(std::int64_t{a} - std::int64_t{b}, "difference");
}

// target += delta, checked. The target is unchanged when it throws.
inline void addTo(Number& target, int delta) {
  target = checkedNumber(std::int64_t{target} + delta, "sum");
}

}  // namespace popuran
