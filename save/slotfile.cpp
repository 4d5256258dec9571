// The file layer of the save slot: plain reads, and a write-temporary-then-rename save.
#include "save/slotfile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "save/descriptors.h"
#include "save/errortext.h"
#include "save/records.h"
#include "save/saveerror.h"
#include "save/target.h"
#include "save/temporary.h"

namespace popuran::save {
namespace {

constexpr std::size_t kSlotBytes = kRecordSize * kRecordCount;

// Opens an existing file for reading, without blocking on a FIFO; -1 with errno.
int openExisting(const std::filesystem::path& file, FileSystem& fs) {
  return fs.open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
}

}  // namespace

std::vector<std::uint8_t> readSlot(const std::filesystem::path& file, FileSystem& fs) {
  Fields fields;
  fields.file = slotName(file.string());
  auto fail = [&fields](Message message) {
    fields.err = errno;
    throw SaveError(messageText(message, fields));
  };
  int opened = openExisting(file, fs);
  if (opened < 0 && errno == ENOENT) {
    // No save yet: leave an empty file behind, as the first load always has.
    const int created = fs.open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created >= 0) {
      fs.close(created);
      return {};
    }
    if (errno != EEXIST) fail(Message::LoadCannotCreate);
    opened = openExisting(file, fs);  // someone else just made it
  }
  if (opened < 0) fail(Message::LoadCannotOpen);
  ScopedFd fd(fs, opened);
  struct stat st {};
  const int kind = statRegular(fs, fd.get(), st);
  if (kind < 0) fail(Message::LoadCannotOpen);
  fields.mode = st.st_mode;
  if (kind > 0) fail(Message::LoadNotRegular);
  std::vector<std::uint8_t> bytes(kSlotBytes);
  const ssize_t got = readFully(fs, fd.get(), bytes.data(), bytes.size());
  if (got < 0) fail(Message::LoadCannotRead);
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

void writeSlot(const std::filesystem::path& file, std::span<const std::uint8_t> records,
               FileSystem& fs) {
  ScopedFd old(fs, -1);
  const Target target = openTarget(file, fs, old);
  removeStale(fs, target.path);

  Temporary temp(fs, target.path);
  Fields fields;
  fields.file = target.name;
  fields.folder = temp.folder().string();
  // Reports what failed; the temporary goes with the stack.
  auto fail = [&](Message message) {
    fields.err = errno;
    fields.temporary = temporaryName(fields.folder, temp.path().string());
    throw SaveError(messageText(message, fields, target.exists));
  };
  auto create = [&](bool named) {
    if (temp.create(named)) return;
    // The game starts in an existing folder, so a missing one was deleted or moved since.
    fail(errno == ENOENT ? Message::SaveFolderGone : Message::SaveCannotCreateTemporary);
  };
  // The new content: the records, what followed them, the player's permissions (a fresh
  // file gets the umask's), flushed to disk.
  auto fill = [&] {
    if (target.exists) fs.fchmod(temp.fd(), target.mode);
    if (!writeFully(fs, temp.fd(), records.data(), records.size())) fail(Message::SaveCannotWriteTemporary);
    bool oldFailed = false;
    if (target.exists && !copyRange(fs, old.get(), temp.fd(), kSlotBytes, target.size, oldFailed)) {
      fail(oldFailed ? Message::SaveCannotRead : Message::SaveCannotWriteTemporary);
    }
    if (fs.fsync(temp.fd()) != 0) fail(Message::SaveCannotFlushTemporary);
  };

  create(false);
  fill();
  if (!temp.giveName()) {
    if (!cannotLinkHere(errno)) fail(Message::SaveCannotNameTemporary);
    // It cannot be given a name here: write it again as a named one.
    create(true);
    fill();
  }
  old.close();
  if (!temp.close()) fail(Message::SaveCannotWriteTemporary);
  if (!temp.commit()) fail(Message::SaveCannotReplace);

  // The rename itself lives in the folder: flush that too, or a power cut may undo it.
  auto unsure = [&fields](Message message) {
    fields.err = errno;
    throw SaveError(messageText(message, fields));
  };
  ScopedFd dir(fs, fs.open(temp.folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (dir.get() < 0) unsure(Message::SavedFolderNotOpened);
  if (fs.fsync(dir.get()) != 0 && errno != EINVAL) unsure(Message::SavedFolderNotFlushed);
}

}  // namespace popuran::save
