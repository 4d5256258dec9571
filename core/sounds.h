// Every sound file the game plays: the seven voice clips and the song. The sound
// routines take these file names; nothing else spells them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace popuran {

enum class Clip {
  namae,       // the name entry asks for her name
  yorosiku,    // the main window's greeting
  ohayou,      // looking at her: cheerful
  tukaretawa,  // looking at her: tired
  mouyametai,  // looking at her: miserable
  asondene,    // goodbye when the main window closes
  omedetou,    // the ending's congratulation
};
inline constexpr int kClipCount = 7;

inline constexpr std::array<std::string_view, kClipCount> kClipFiles = {
    "namae.wav", "yorosiku.wav", "ohayou.wav", "tukaretawa.wav",
    "mouyametai.wav", "asondene.wav", "omedetou.wav",
};
static_assert(static_cast<int>(Clip::omedetou) + 1 == kClipCount, "one file per clip");

// The contest's song.
inline constexpr std::string_view kSongFile = "yume.Mid";

inline std::string clipFile(Clip clip) { return std::string(kClipFiles[static_cast<int>(clip)]); }
inline std::string songFile() { return std::string(kSongFile); }

}  // namespace popuran
