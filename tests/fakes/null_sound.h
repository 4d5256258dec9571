// A Sound that plays nothing and never waits: for measurements without audio.
#pragma once

#include "core/sound.h"

namespace popuran {

class NullSound : public Sound {
 public:
  void wavplay(const std::string&) override {}
  void wavwait(const std::string&) override {}
  void midiplay(const std::string&) override {}
  void midistop() override {}
};

}  // namespace popuran
