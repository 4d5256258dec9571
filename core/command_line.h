// The command line: --help and --version answer and end the run; the game itself
// takes no arguments, so anything else is ignored.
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

}  // namespace popuran
