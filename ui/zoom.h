// Window size: the whole program drawn at the player's factor (100, 150, 200 %) or
// as the desktop scales it. Every window keeps its own size in logical pixels; the
// factor turns them into screen pixels, so text stays sharp and the 2x pictures are
// taken from 150 % up.
#pragma once

#include "core/settings.h"

namespace popuran {

// Call once the application exists and before any window: puts zoom in force.
void startZoom(Zoom zoom);

// Puts zoom in force at once: the windows on screen take their new size, centred,
// their picture windows redraw at the density that suits, each is sent
// settingsChangedEvent() for its other pictures, and windows opened later are made
// at it.
void changeZoom(Zoom zoom);

// The factor in force: screen pixels per logical pixel on the primary screen.
double zoomInForce();

}  // namespace popuran
