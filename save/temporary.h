// The temporary file a save writes beside the file it replaces, then renames over it.
#pragma once

#include <filesystem>
#include <string>

#include "save/filesystem.h"

namespace popuran::save {

// One temporary, closed and removed when it goes out of scope unless committed. It is
// unnamed (O_TMPFILE) while it is written and linked under a fresh, unguessable name
// just before the rename; where that cannot be, it is created under such a name with
// O_EXCL|O_NOFOLLOW. A planted file or link at that name is never used. The calls that
// can fail return false with errno set.
class Temporary {
 public:
  // Nothing is created yet. target is the file it is to replace.
  Temporary(FileSystem& fs, std::filesystem::path target);
  ~Temporary();
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  // Creates it, unnamed unless named is asked for or the file system has no unnamed
  // files; one created before is dropped first.
  bool create(bool named = false);
  int fd() const { return fd_; }
  // The folder it lives in, and its name there (empty while it has none).
  const std::filesystem::path& folder() const { return folder_; }
  const std::filesystem::path& path() const { return path_; }
  // Gives an unnamed one a fresh name beside the target, through /proc or by its
  // descriptor. When it fails and cannotLinkHere(errno), this folder cannot link it:
  // create(true) and write it again.
  bool giveName();
  // Closes it, then renames it over the target, after which it is the target's.
  bool close();
  bool commit();

 private:
  void drop();
  void closeQuietly();
  FileSystem& fs_;
  std::filesystem::path target_;
  std::filesystem::path folder_;
  std::filesystem::path path_;
  int fd_ = -1;
  bool committed_ = false;
};

// Whether a failed giveName means only that the temporary cannot be linked here: no
// /proc and no right to link by descriptor, or a file system without hard links.
bool cannotLinkHere(int err);

// Removes the temporaries that killed saves left beside target: only our own name form,
// only regular files of ours, and only those untouched for a minute, so that a save
// still under way in another game keeps its own. Failures are no concern of this save.
void removeStale(FileSystem& fs, const std::filesystem::path& target);

}  // namespace popuran::save
