// A RandomSource that yields chosen draws in order and counts re-seeds.
#pragma once

#include <deque>
#include <stdexcept>

#include "core/random.h"

namespace popuran::testing {

class ScriptedRandom : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<double> draws) : draws_(draws) {}

  void push(double r) { draws_.push_back(r); }
  double draw() override {
    if (draws_.empty()) throw std::logic_error("ScriptedRandom: no draw left");
    double r = draws_.front();
    draws_.pop_front();
    ++drawn;
    return r;
  }
  void reseedFromClock() override { ++reseeds; }
  std::size_t left() const { return draws_.size(); }

  int drawn = 0;
  int reseeds = 0;

 private:
  std::deque<double> draws_;
};

// The largest draw below 1 with 24-bit resolution.
inline constexpr double kAlmostOne = 1.0 - 1.0 / 16777216.0;

}  // namespace popuran::testing
