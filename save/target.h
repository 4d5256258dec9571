// The file a save replaces: save.dat, or the file a link named save.dat leads to.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "save/descriptors.h"
#include "save/filesystem.h"

namespace popuran::save {

struct Target {
  std::filesystem::path path;
  std::string name;  // how messages call it
  bool exists = false;
  mode_t mode = 0;  // its permission bits, when it exists
  off_t size = 0;   // its size, when it exists
};

// Opens into old the file a save of file replaces: file itself, or the file a link
// named file leads to, which is then replaced in its own folder so that the link stays
// a link. Only links of the player's own or of root are followed, each link on the way
// included: another user may plant one in a folder open to all. Throws SaveError for what
// is no save of the player's: a link that leads nowhere or that another user made,
// anything but a regular file, another user's file (which stays theirs even in a folder
// the player may write), and a file made read-only.
Target openTarget(const std::filesystem::path& file, FileSystem& fs, ScopedFd& old);

}  // namespace popuran::save
