// The folder the menu launcher keeps the save in.
#pragma once

#include <string>

namespace popuran::save {

// Makes folder, with any missing parents (mode 0700, as for the player's data), and
// makes it the current folder, where the save file is read and written. An empty
// folder means that no home folder was found. Throws SaveError with the reason.
void enterDataFolder(const std::string& folder);

}  // namespace popuran::save
