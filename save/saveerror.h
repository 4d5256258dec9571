// The one exception of the save layer.
#pragma once

#include <stdexcept>

namespace popuran::save {

// A file that could not be created, opened, read or written. what() is a Japanese
// sentence with the reason (save/errortext.h), ready for a message box.
class SaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace popuran::save
