// Test support for the rules: one journal that keeps screen operations and random-source
// calls in a single list, so a test sees how draws and screen steps interleave.
#pragma once

#include <string>
#include <vector>

#include "tests/fakes/recording_screen.h"
#include "tests/fakes/scripted_random.h"
#include "core/state.h"

namespace popuran::testing {

// A ScriptedRandom that writes into a RecordingScreen's list: "ransu" for a re-seed followed
// by its draw, "draw" for a draw with no re-seed just before it, "reseed" for a lone re-seed.
class JournalRandom : public ScriptedRandom {
 public:
  explicit JournalRandom(std::vector<std::string>& ops) : ops_(ops) {}

  double draw() override {
    if (!ops_.empty() && ops_.back() == "reseed") {
      ops_.back() = "ransu";
    } else {
      ops_.push_back("draw");
    }
    return ScriptedRandom::draw();
  }
  void reseedFromClock() override {
    ops_.push_back("reseed");
    ScriptedRandom::reseedFromClock();
  }

 private:
  std::vector<std::string>& ops_;
};

struct Journal {
  RecordingScreen screen;
  JournalRandom random{screen.ops};
};

// A draw r with which ransu(n) gives v (v from 1 to n for n > 0, from n + 1 to 0 for
// n < 0, 1 for n = 0): n r + 1 lands half-way into [v, v + 1).
inline double pick(int n, int v) { return n == 0 ? 0.5 : (v - 0.5) / n; }

// An idol in the middle of a year, with the main window's line break and a name.
inline Module1 idol(Number sikin, Number miryoku, Number tairyoku, Number kasyouryoku, Number kakusi,
                    Number hirou, Number syuu) {
  Module1 s;
  s.nama = "花子";
  s.myouji = "山田";
  s.namae = "山田  花子";
  s.sikin = sikin;
  s.miryoku = miryoku;
  s.tairyoku = tairyoku;
  s.kasyouryoku = kasyouryoku;
  s.kakusi = kakusi;
  s.hirou = hirou;
  s.syuu = syuu;
  s.kaigyou = kCrLf;
  return s;
}

inline std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// Every field, so a failing comparison shows all of them.
inline std::string describe(const Module1& s) {
  return "nama=" + s.nama + " myouji=" + s.myouji + " namae=" + s.namae +
         " sikin=" + std::to_string(s.sikin) + " miryoku=" + std::to_string(s.miryoku) +
         " tairyoku=" + std::to_string(s.tairyoku) + " kasyouryoku=" + std::to_string(s.kasyouryoku) +
         " kakusi=" + std::to_string(s.kakusi) + " hirou=" + std::to_string(s.hirou) +
         " syuu=" + std::to_string(s.syuu) + " tokuten=" + std::to_string(s.tokuten) +
         " sinki=" + std::to_string(s.sinki) + " apppath=" + s.apppath + " kaigyou=" + escaped(s.kaigyou);
}

}  // namespace popuran::testing
