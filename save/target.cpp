// Opening the file a save replaces, with the links to it followed through the seam.
#include "save/target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <utility>
#include <vector>

#include "save/errortext.h"
#include "save/saveerror.h"

namespace popuran::save {
namespace {

// Links followed before a path counts as looping, as the kernel counts them.
constexpr int kMaxLinks = 40;

// Where file leads, every link in it followed as realpath does, but through fs; a
// relative file gives a relative path. Only links of the player's own or of root are
// followed: one that another user could have planted ends the walk with its path in
// foreign. errno is set when it fails, and then the result is empty.
std::filesystem::path resolveLinks(FileSystem& fs, const std::filesystem::path& file,
                                   std::filesystem::path& foreign) {
  std::vector<std::string> todo;  // the parts still to walk, the next one last
  auto push = [&todo](const std::filesystem::path& p) {
    const std::size_t at = todo.size();
    for (const auto& part : p.relative_path()) todo.push_back(part.string());
    std::reverse(todo.begin() + static_cast<std::ptrdiff_t>(at), todo.end());
  };
  std::filesystem::path done = file.is_absolute() ? "/" : "";
  push(file);
  int links = 0;
  while (!todo.empty()) {
    const std::string part = std::move(todo.back());
    todo.pop_back();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // done holds no link, so its parent is the lexical one.
      if (done.empty() || done.filename() == "..") {
        done /= "..";
      } else if (done != "/") {
        done = done.parent_path();
      }
      continue;
    }
    const std::filesystem::path next = done / part;
    struct stat st {};
    if (fs.lstat(next.c_str(), &st) != 0) return {};
    if (!S_ISLNK(st.st_mode)) {
      done = next;
      continue;
    }
    if (++links > kMaxLinks) {
      errno = ELOOP;
      return {};
    }
    if (st.st_uid != ::geteuid() && st.st_uid != 0) {
      foreign = next;
      return {};
    }
    std::string to;
    if (fs.readLink(next.c_str(), to) != 0) return {};
    if (std::filesystem::path(to).is_absolute()) done = "/";
    push(to);
  }
  return done.empty() ? "." : done;
}

}  // namespace

Target openTarget(const std::filesystem::path& file, FileSystem& fs, ScopedFd& old) {
  Target t{file, slotName(file.string())};
  Fields fields;
  fields.file = t.name;
  const int flags = O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
  int fd = fs.open(file.c_str(), flags, 0);
  const bool linked = fd < 0 && errno == ELOOP;
  if (linked) {
    std::filesystem::path foreign;
    t.path = resolveLinks(fs, file, foreign);
    if (!foreign.empty()) {
      // A link that another user may have planted to a file of the player's.
      if (foreign != file) fields.file = linkTargetName(file.string(), foreign.string());
      throw SaveError(messageText(Message::SaveOthersFile, fields, true));
    }
    if (t.path.empty()) {
      fields.err = errno;
      throw SaveError(messageText(Message::SaveCannotFollowLink, fields));
    }
    t.name = fields.file = linkTargetName(file.string(), t.path.string());
    fd = fs.open(t.path.c_str(), flags, 0);
  }
  if (fd < 0) {
    fields.err = errno;
    if (fields.err == ENOENT && !linked) return t;
    throw SaveError(messageText(Message::SaveCannotOpen, fields, fields.err != ENOENT));
  }
  old.reset(fd);
  t.exists = true;
  struct stat st {};
  const int kind = statRegular(fs, fd, st);
  fields.err = errno;
  fields.mode = st.st_mode;
  if (kind < 0) throw SaveError(messageText(Message::SaveCannotOpen, fields, true));
  if (kind > 0) throw SaveError(messageText(Message::SaveNotRegular, fields));
  if (st.st_uid != ::geteuid()) throw SaveError(messageText(Message::SaveOthersFile, fields, true));
  t.mode = st.st_mode & 07777;
  t.size = st.st_size;
  // The player's own mark, read from the mode so that root respects it too.
  if ((t.mode & S_IWUSR) == 0) throw SaveError(messageText(Message::SaveReadOnly, fields, true));
  return t;
}

}  // namespace popuran::save
