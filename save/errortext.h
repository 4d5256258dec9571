// Japanese wording of file errors, for SaveError messages.
#pragma once

#include <sys/types.h>

#include <string>

namespace popuran::save {

// The reason behind an errno value, as a short Japanese phrase ("ディスクの空き不足").
// creating: the call was creating a file, so a missing path means a missing folder.
std::string errnoText(int err, bool creating = false);

// What a file that is not a regular one is, by its st_mode ("名前付きパイプである").
std::string fileKindText(mode_t mode);

}  // namespace popuran::save
