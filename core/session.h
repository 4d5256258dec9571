// The one shared-state object of a run: created in main() and handed to every window.
#pragma once

#include "core/random.h"
#include "core/sound.h"
#include "core/state.h"

namespace popuran {

struct Session {
  Module1 state;
  RandomSource& random;
  Sound& sound;
};

}  // namespace popuran
