// Stand-in for the clock-seeded random source until the rules' own lands.
#pragma once

#include <random>

#include "random.h"

namespace popuran {

class ClockRandom : public RandomSource {
 public:
  ClockRandom();
  double draw() override;
  void reseedFromClock() override;

 private:
  std::mt19937 engine_{std::random_device{}()};
};

}  // namespace popuran
