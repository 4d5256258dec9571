// What each picture shows, in a sentence a screen reader speaks in place of it.
#pragma once

#include <string>
#include <string_view>

#include "core/screen.h"

namespace popuran {

// In the current language. Quadrant bangou (1..4) of sheet; empty for a quadrant out of range.
std::string sheetDescription(Sheet sheet, int bangou);
// A whole picture by its name ("title", "uta_first", "ending", "icon"); empty if unknown.
std::string pictureDescription(std::string_view name);

}  // namespace popuran
