// Reading and atomically replacing the bytes of the save slot's file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "save/filesystem.h"

namespace popuran::save {

// The first 1280 bytes of file (fewer for a short file). A missing file is created
// empty and reads as no bytes. Throws SaveError, also when file is not a regular file.
std::vector<std::uint8_t> readSlot(const std::filesystem::path& file, FileSystem& fs);

// Replaces the first 1280 bytes of file with records and keeps whatever followed them
// (copied a chunk at a time, the holes of a sparse file left as holes). The new content
// goes to a temporary file in the same folder (save/temporary.h), is flushed to disk and
// renamed over file, so the file holds either all old or all new bytes. Throws
// SaveError; on any failure before the rename the old file is untouched and no
// temporary is left. Temporaries that killed saves left are removed once a minute old.
// What it refuses, and how a link is followed: openTarget (save/target.h).
void writeSlot(const std::filesystem::path& file, std::span<const std::uint8_t> records,
               FileSystem& fs);

}  // namespace popuran::save
