// A Sound that keeps every call, in order.
#pragma once

#include <string>
#include <vector>

#include "core/sound.h"

namespace popuran::testing {

// Each override appends the call's name, and its file where it has one, to calls; nothing plays,
// and wavwait returns at once.
class RecordingSound : public Sound {
 public:
  std::vector<std::string> calls;
  void wavplay(const std::string& file) override { calls.push_back("wavplay " + file); }
  void wavwait(const std::string& file) override { calls.push_back("wavwait " + file); }
  void midiplay(const std::string& file) override { calls.push_back("midiplay " + file); }
  // Takes no file, so its entry is the bare word.
  void midistop() override { calls.push_back("midistop"); }
};

}  // namespace popuran::testing
