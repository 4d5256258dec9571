// The sound layer as a module the program loads when it first needs sound, so SDL,
// SDL_mixer and the libraries they bring (FluidSynth, codecs, JACK...) are not loaded
// before the title is on screen.
#include "sound/sound_module.h"

#include "sound/sdlsound.h"

extern "C" {

popuran::Sound* popuran_sound_create(const char* folder) { return new popuran::SdlSound(folder); }

void popuran_sound_start(popuran::Sound* sound) { static_cast<popuran::SdlSound*>(sound)->start(); }

void popuran_sound_destroy(popuran::Sound* sound) { delete static_cast<popuran::SdlSound*>(sound); }
}
