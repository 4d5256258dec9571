// The program's one pseudo-random source.
#pragma once

namespace popuran {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Next value of a sequence uniform on [0, 1): a multiple of 2^-24, 0 possible, 1 never.
  virtual double draw() = 0;
  // Mixes the current time into the state; never restarts the sequence.
  virtual void reseedFromClock() = 0;
};

}  // namespace popuran
