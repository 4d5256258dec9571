// Odd and useful save files, written with the game's own encoder where they are games.
#include "tests/monkey/odd_saves.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/state.h"
#include "save/records.h"
#include "save/savefile.h"

namespace popuran::monkey {

namespace {

namespace fs = std::filesystem;

// Drawn from uniformly by name(); game() takes both name parts from here and, one time in four,
// the display name too.
const char* const kNames[] = {
    "愛野", "ドル子", "", " ", "　", "ＡＢＣ", "ｱｲﾄﾞﾙ", "𠮷野", "😀", "한글", "Ünïcödé", "~\\¥",
    "長い名前長い名前長い名前長い名前長い名前長い名前長い名前長い名前長い名前長い名前長い名前長い名前長い名前長い名前",
    "\r\n", "%s%n", "①②③"};

// Returns 0 to n - 1 inclusive, so n must be at least 1; pick(rng, 3) == 0 happens one time in
// three.
int pick(std::mt19937_64& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

// Both ends are inclusive, and the result is narrowed to Number; callers keep their bounds inside
// the 16-bit range.
Number between(std::mt19937_64& rng, int low, int high) {
  return static_cast<Number>(std::uniform_int_distribution<int>(low, high)(rng));
}

// The limits of a 16-bit number and its neighbours, or anything.
Number extreme(std::mt19937_64& rng) {
  const Number edges[] = {0, 1, -1, 100, 999, 32766, 32767, -32768, -32767};
  // One draw in three is any 16-bit value; otherwise one of the nine edges is chosen with equal
  // odds.
  if (pick(rng, 3) == 0) return between(rng, -32768, 32767);
  return edges[pick(rng, std::size(edges))];
}

std::string name(std::mt19937_64& rng) { return kNames[pick(rng, std::size(kNames))]; }

Module1 game(std::mt19937_64& rng) {
  Module1 s;
  s.myouji = name(rng);
  s.nama = name(rng);
  // Usually the join of surname, two blanks and given name; one time in four an unrelated name, so
  // the display name disagrees with its parts.
  s.namae = pick(rng, 4) == 0 ? name(rng) : s.myouji + "  " + s.nama;
  return s;
}

std::vector<std::uint8_t> randomBytes(std::mt19937_64& rng, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // Each byte keeps the low 8 bits of one 64-bit draw.
  for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
  return bytes;
}

void write(const std::vector<std::uint8_t>& bytes) {
  // Truncation matters when a longer file from an earlier run is there.
  std::ofstream out(save::kFileName, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string plantSave(std::mt19937_64& rng) {
  std::error_code error;
  // Clears whatever the last run planted, including the folder of shape 4; the error code keeps a
  // missing file from throwing.
  fs::remove_all(save::kFileName, error);
  // Shapes 0 to 4 each have one chance in twenty; 5–8 give "extreme", 9–11 "late, at the limit"
  // and 12–19 "late".
  const int shape = pick(rng, 20);
  if (shape == 0) return "none";
  if (shape == 1) {
    write({});
    return "empty";
  }
  if (shape == 2) {
    // Shorter than the 1280 bytes that encode produces for a whole game.
    write(randomBytes(rng, static_cast<std::size_t>(between(rng, 1, 1279))));
    return "short random";
  }
  if (shape == 3) {
    write(randomBytes(rng, static_cast<std::size_t>(between(rng, 1280, 6000))));
    return "random";
  }
  if (shape == 4) {
    // A folder where the file should be, so opening it as a file fails.
    fs::create_directory(save::kFileName, error);
    return "a folder";
  }
  Module1 s = game(rng);
  std::string kind;
  if (shape <= 8) {
    // Any numbers at all, often the limits.
    for (Number* n : {&s.syuu, &s.sikin, &s.miryoku, &s.tairyoku, &s.kasyouryoku, &s.kakusi, &s.hirou})
      *n = extreme(rng);
    kind = "extreme";
  } else if (shape <= 11) {
    // Near the year's end at the limit: the contest, and overflows in it.
    s.syuu = between(rng, 46, 48);
    for (Number* n : {&s.sikin, &s.miryoku, &s.tairyoku, &s.kasyouryoku, &s.kakusi})
      *n = pick(rng, 3) != 0 ? Number{32767} : between(rng, 30000, 32767);
    s.hirou = pick(rng, 2) == 0 ? Number{0} : between(rng, 0, 100);
    kind = "late, at the limit";
  } else {
    // Near the year's end with a playable idol: results and ending.
    s.syuu = between(rng, 44, 48);
    for (Number* n : {&s.sikin, &s.miryoku, &s.tairyoku, &s.kasyouryoku, &s.kakusi}) *n = between(rng, 0, 999);
    s.hirou = between(rng, 0, 120);
    kind = "late";
  }
  std::vector<std::uint8_t> bytes = save::encode(s);
  if (pick(rng, 5) == 0) {
    // One save in five gets 1 to 8 overwrites; a spot may be hit twice, or get its old value back,
    // so fewer bytes may change.
    for (int flips = between(rng, 1, 8); flips > 0; --flips)
      bytes[static_cast<std::size_t>(pick(rng, static_cast<int>(bytes.size())))] = static_cast<std::uint8_t>(rng());
    kind += ", damaged";
  }
  write(bytes);
  // For example "late, at the limit, damaged (week 47)".
  return kind + " (week " + std::to_string(s.syuu) + ")";
}

}  // namespace popuran::monkey
