// The program folder: where the game, its voice clips and its help file lie.
#pragma once

#include <string>

namespace popuran {

// Folder of the running executable, symlinks resolved, always ending in '/'.
std::string programFolder();
// Appends '/' unless the folder already ends in one (the root does).
std::string withTrailingSlash(std::string folder);

}  // namespace popuran
