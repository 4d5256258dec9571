// What the sound module (sound/popuran-sound.so in the program folder) exports, by C names.
#pragma once

#include "core/sound.h"

// The module's file in the program folder.
inline constexpr const char* kSoundModule = "sound/popuran-sound.so";

extern "C" {
// An SdlSound on the program folder (ending in '/'); see sound/sdlsound.h.
popuran::Sound* popuran_sound_create(const char* folder);
void popuran_sound_start(popuran::Sound* sound);
void popuran_sound_destroy(popuran::Sound* sound);
}
