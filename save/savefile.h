// The one save slot "save.dat": ten 128-byte records, texts in Shift-JIS.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/screen.h"
#include "core/state.h"

namespace popuran::save {

inline constexpr const char* kFileName = "save.dat";
inline constexpr std::size_t kRecordSize = 128;
inline constexpr std::size_t kRecordCount = 10;

// A file that could not be created, opened, read or written. what() is a Japanese
// sentence with the reason, ready for a message box.
class SaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The ten saved variables as 1280 bytes.
std::vector<std::uint8_t> encode(const Module1& s);
// Reads the ten saved variables from a buffer of any length. A record the buffer does
// not hold whole reads as 0, or as an empty text.
void decode(std::span<const std::uint8_t> bytes, Module1& s);

// Writes the ten records, atomically. On failure the old file is untouched.
void hozon(const Module1& s, const std::filesystem::path& file = kFileName);
// Reads the ten records into the state and nothing more. On failure the state is untouched.
void readRecords(Module1& s, const std::filesystem::path& file = kFileName);
// readRecords, then show name, kazuhyouji, jikanhyouji. Returns true when it handed off.
bool YOMIKOMI(Module1& s, Screen& screen, const std::filesystem::path& file = kFileName);
// The main window's 読込: YOMIKOMI, then kazuhyouji and jikanhyouji once more unless
// the contest has already begun. Returns true when it handed off.
bool loadInGame(Module1& s, Screen& screen, const std::filesystem::path& file = kFileName);

}  // namespace popuran::save
