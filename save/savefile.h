// The one save slot "save.dat": saving the game, and reading its records back.
#pragma once

#include <filesystem>

#include "core/state.h"

namespace popuran::save {

inline constexpr const char* kFileName = "save.dat";

// Writes the ten records, atomically. On failure the old file is untouched. Throws SaveError.
void hozon(const Module1& s, const std::filesystem::path& file = kFileName);
// Reads the ten records into the state and nothing more. On failure the state is
// untouched. Throws SaveError.
void readRecords(Module1& s, const std::filesystem::path& file = kFileName);

}  // namespace popuran::save
