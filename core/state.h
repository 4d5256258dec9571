// The shared game state: one idol, one year. Lives for the whole run.
#pragma once

#include <cstdint>
#include <string>

namespace popuran {

// Every number of the game is a 16-bit signed value; see checked.h for arithmetic.
using Number = std::int16_t;

// Texts are UTF-8.
struct Module1 {
  std::string nama;    // given name
  std::string myouji;  // surname
  std::string namae;   // myouji + "  " + nama, as shown

  Number sikin = 0;        // funds
  Number miryoku = 0;      // charm
  Number tairyoku = 0;     // stamina
  Number kasyouryoku = 0;  // singing power
  Number kakusi = 0;       // hidden fifth attribute, never shown

  Number hirou = 0;    // fatigue, never clamped
  Number syuu = 0;     // week counter, 0..48 in play
  Number tokuten = 0;  // contest score, not saved

  bool sinki = false;   // a new game was just begun through the name entry
  std::string apppath;  // program folder, always ending in '/'
  std::string kaigyou;  // line break inside messages, "\r\n" once the main window has started
};

inline constexpr const char* kCrLf = "\r\n";

}  // namespace popuran
