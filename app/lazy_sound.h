// The program's sound: the sound module, loaded at start() or at the first sound.
#pragma once

#include <string>

#include "core/sound.h"

namespace popuran {

class LazySound : public Sound {
 public:
  // folder: the program folder, ending in '/', where the module and sounds lie.
  explicit LazySound(std::string folder);
  ~LazySound() override;
  LazySound(const LazySound&) = delete;
  LazySound& operator=(const LazySound&) = delete;

  // Loads the module and sets sound up; call once the first window is on screen.
  void start();

  void wavplay(const std::string& file) override;
  void wavwait(const std::string& file) override;
  void midiplay(const std::string& file) override;
  void midistop() override;
  void midiprepare(const std::string& file) override;
  // Muted, the module is not even loaded; a loaded one is told.
  void setVolumes(int voice, int music, bool mute) override;

 private:
  // The module's sound, or nullptr when the module does not load: then the game is
  // silent, as it is without a device.
  Sound* sound();

  const std::string folder_;
  bool tried_ = false;
  void* module_ = nullptr;
  Sound* sound_ = nullptr;
  void (*start_)(Sound*) = nullptr;
  void (*destroy_)(Sound*) = nullptr;
  int voice_ = 100;
  int music_ = 100;
  bool muted_ = false;
};

}  // namespace popuran
