// The loads that refresh the screen after reading the save slot.
#pragma once

#include <filesystem>

#include "core/screen.h"
#include "core/state.h"
#include "save/savefile.h"

namespace popuran::save {

// readRecords, then show name, kazuhyouji, jikanhyouji. Returns true when it handed off.
bool YOMIKOMI(Module1& s, Screen& screen, const std::filesystem::path& file = kFileName);
// The main window's 読込: YOMIKOMI, then kazuhyouji and jikanhyouji once more unless
// the contest has already begun. Returns true when it handed off.
bool loadInGame(Module1& s, Screen& screen, const std::filesystem::path& file = kFileName);

}  // namespace popuran::save
