// The one shared-state object of a run: created in main() and handed to every window.
#pragma once

#include "core/random.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/state.h"

namespace popuran {

struct Session {
  Module1 state;
  RandomSource& random;
  Sound& sound;
  // The player's settings, as read at start and changed in the settings dialog.
  Settings settings{};
};

}  // namespace popuran
