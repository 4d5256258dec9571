// The save slot's two plain operations: save, and the record read.
#include "save/savefile.h"

#include "save/filesystem.h"
#include "save/records.h"
#include "save/slotfile.h"

namespace popuran::save {

void hozon(const Module1& s, const std::filesystem::path& file) {
  PosixFileSystem fs;
  writeSlot(file, encode(s), fs);
}

void readRecords(Module1& s, const std::filesystem::path& file) {
  PosixFileSystem fs;
  const auto bytes = readSlot(file, fs);
  // Decoded into a copy so a failure halfway leaves the game as it was.
  Module1 loaded = s;
  decode(bytes, loaded);
  s = std::move(loaded);
}

}  // namespace popuran::save
