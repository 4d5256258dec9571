// The award show's ranking: rival acts, their shuffle and the idol's place band.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/random.h"
#include "core/state.h"

namespace popuran {

inline constexpr int kPlaces = 10;
// Column (1-based) where every rival's song title starts.
inline constexpr int kTitleColumn = 23;

// The place the score earns: row index 0..9 (place row + 1) and the message box text.
struct PlaceBand {
  int row;
  std::string message;
};

// Empty below -100: no place and no message.
std::optional<PlaceBand> placeBand(Number tokuten);
// Next opens the ending only above 100.
bool opensEnding(Number tokuten);

// Width in a fixed-pitch Japanese font: ASCII and half-width katakana take one
// column, every other character two.
int displayColumns(std::string_view utf8);

// The ten rival entries, act name padded with half-width blanks to column 22,
// then the act's song title.
const std::array<std::string, kPlaces>& rivalEntries();

// The rivals in a random order, row 0 first: the source is re-seeded from the clock
// once, then each row draws a slot 1..10 until it finds one not yet used.
std::array<std::string, kPlaces> shuffleRivals(RandomSource& random);

// namae + ten blanks + the first part of the song title.
std::string idolRow(const std::string& namae);
// Score box text: tokuten + 100 without a leading blank. Throws OverflowError out of range.
std::string scoreBoxText(Number tokuten);
// The results in one sentence for a screen reader: the place and the score box's
// number. Throws OverflowError as scoreBoxText.
std::string resultsSentence(Number tokuten);

}  // namespace popuran
