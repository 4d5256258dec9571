/*
 * Loads the sound module from the program folder on the first call that needs sound and passes
 * each call on to the Sound it creates. sound() tries the load once, guarded by tried_, so a
 * failed load leaves the game silent. Volumes set before loading wait in voice_, music_ and muted_
 * until the module's sound exists.
 */
#include "app/lazy_sound.h"

#include <dlfcn.h>

#include <cstdio>
#include <utility>

#include "sound/sound_module.h"

namespace popuran {

LazySound::LazySound(std::string folder) : folder_(std::move(folder)) {}

LazySound::~LazySound() {
  if (sound_ && destroy_) destroy_(sound_);
  // The module stays mapped: SDL's and FluidSynth's libraries may keep handlers of
  // their own until the process ends.
}

Sound* LazySound::sound() {
  // While muted, tried_ stays false, so after unmuting the next call can still load the module.
  if (muted_) return nullptr;
  if (tried_) return sound_;
  tried_ = true;
  const std::string path = folder_ + kSoundModule;
  // RTLD_NOW resolves every symbol here, so a module with unresolved symbols fails at this call
  // rather than in the middle of a sound.
  module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module_) {
    std::fprintf(stderr, "popuran: no sound: %s\n", dlerror());
    return nullptr;
  }
  auto create = reinterpret_cast<Sound* (*)(const char*)>(dlsym(module_, "popuran_sound_create"));
  start_ = reinterpret_cast<void (*)(Sound*)>(dlsym(module_, "popuran_sound_start"));
  destroy_ = reinterpret_cast<void (*)(Sound*)>(dlsym(module_, "popuran_sound_destroy"));
  if (!create || !start_ || !destroy_) {
    std::fprintf(stderr, "popuran: no sound: %s lacks its entry points\n", path.c_str());
    return nullptr;
  }
  sound_ = create(folder_.c_str());
  // Hands over the volumes that setVolumes stored before the module was loaded.
  if (sound_) sound_->setVolumes(voice_, music_, muted_);
  return sound_;
}

void LazySound::start() {
  if (Sound* s = sound()) start_(s);
}

void LazySound::wavplay(const std::string& file) {
  if (Sound* s = sound()) s->wavplay(file);
}

void LazySound::wavwait(const std::string& file) {
  if (Sound* s = sound()) s->wavwait(file);
}

void LazySound::midiplay(const std::string& file) {
  if (Sound* s = sound()) s->midiplay(file);
}

void LazySound::midistop() {
  // Uses sound_ directly, so stopping music never loads the module.
  if (sound_) sound_->midistop();
}

void LazySound::midiprepare(const std::string& file) {
  if (Sound* s = sound()) s->midiprepare(file);
}

void LazySound::setVolumes(int voice, int music, bool mute) {
  voice_ = voice;
  music_ = music;
  muted_ = mute;
  if (sound_) sound_->setVolumes(voice, music, mute);
}

}  // namespace popuran
