// The command line: --help and --version answer and end the run; --data-folder, which
// the menu launcher passes, names the folder to play in; anything else is ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace popuran {

// The text to print before ending the run, or none to play. args excludes the
// program name; the first of --help and --version wins.
std::optional<std::string> commandLineAnswer(const std::vector<std::string_view>& args,
                                             std::string_view version);

// The folder after --data-folder (possibly empty: no home folder was found), or none
// to play in the current folder.
std::optional<std::string> dataFolderArgument(const std::vector<std::string_view>& args);

}  // namespace popuran
