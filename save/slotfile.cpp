// The file layer of the save slot: plain reads, and a write-temporary-then-rename save.
#include "save/slotfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "save/errortext.h"
#include "save/savefile.h"

namespace popuran::save {
namespace {

constexpr std::size_t kSlotBytes = kRecordSize * kRecordCount;

std::string quoted(const std::filesystem::path& p) { return "「" + p.string() + "」"; }

[[noreturn]] void fail(const std::string& what, int err, bool creating = false,
                       const std::string& after = "") {
  throw SaveError(what + "（" + errnoText(err, creating) + "）。" + after);
}

// Reads until n bytes or the end of the file; -1 with errno on failure.
ssize_t readFully(FileSystem& fs, int fd, std::uint8_t* buf, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = fs.read(fd, buf + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

// Writes all n bytes; false with errno on failure.
bool writeFully(FileSystem& fs, int fd, const std::uint8_t* buf, std::size_t n) {
  while (n > 0) {
    const ssize_t w = fs.write(fd, buf, n);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return false;
    if (w == 0) {
      errno = EIO;
      return false;
    }
    buf += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Closes fd without touching errno, for the error paths.
void closeQuietly(FileSystem& fs, int fd) {
  const int saved = errno;
  fs.close(fd);
  errno = saved;
}

// An fd that is closed when it goes out of scope, for the files whose close tells nothing.
class ReadFd {
 public:
  ReadFd(FileSystem& fs, int fd) : fs_(fs), fd_(fd) {}
  ~ReadFd() { close(); }
  ReadFd(const ReadFd&) = delete;
  ReadFd& operator=(const ReadFd&) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    close();
    fd_ = fd;
  }
  void close() {
    if (fd_ >= 0) closeQuietly(fs_, fd_);
    fd_ = -1;
  }

 private:
  FileSystem& fs_;
  int fd_;
};

// Opens an existing file for reading. O_NONBLOCK keeps a FIFO from holding the game
// in open(); -1 with errno on failure.
int openExisting(const std::filesystem::path& file, FileSystem& fs) {
  return fs.open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
}

// Checks that fd, opened with O_NONBLOCK, is a regular file (a FIFO or a device would
// hang or never end a read) and makes its reads blocking again. name is how the message
// calls the file. Throws SaveError when it is not one.
struct stat regularFile(FileSystem& fs, int fd, const std::string& failing, const std::string& name,
                        const std::string& kept) {
  struct stat st {};
  if (fs.fstat(fd, &st) != 0) fail(failing + name + "を開けません", errno, false, kept);
  if (!S_ISREG(st.st_mode)) {
    throw SaveError(failing + name + "は通常のファイルではありません（" + fileKindText(st.st_mode) + "）。");
  }
  const int flags = fs.fcntl(fd, F_GETFL, 0);
  if (flags >= 0) fs.fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return st;
}

// Copies the bytes of from after the tenth record into to, a chunk at a time: what
// follows the records may be large. False with errno; fromFailed tells whose call failed.
bool copyTail(FileSystem& fs, int from, int to, bool& fromFailed) {
  std::vector<std::uint8_t> chunk(64 * 1024);
  off_t at = static_cast<off_t>(kSlotBytes);
  for (;;) {
    const ssize_t r = fs.pread(from, chunk.data(), chunk.size(), at);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      fromFailed = r < 0;
      return r == 0;
    }
    if (!writeFully(fs, to, chunk.data(), static_cast<std::size_t>(r))) {
      fromFailed = false;
      return false;
    }
    at += r;
  }
}

constexpr const char* kSaveFailed = "保存できませんでした。";
constexpr const char* kKept = "セーブファイルは元のままです。";

// The file a save replaces.
struct Target {
  std::filesystem::path path;
  std::string name;  // how messages call it
  bool exists = false;
  mode_t mode = 0;  // its permission bits, when it exists
};

// Opens into old the file a save replaces: save.dat, or the file a link named save.dat
// leads to, which is then replaced in its own folder so that the link stays a link.
// Throws SaveError for what is no save of the player's: a link that leads nowhere or to
// another user's file, anything but a regular file, and a file made read-only.
Target openTarget(const std::filesystem::path& file, FileSystem& fs, ReadFd& old) {
  const std::string failing = kSaveFailed;
  Target t{file, "セーブファイル" + quoted(file)};
  const int flags = O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
  int fd = fs.open(file.c_str(), flags, 0);
  const bool linked = fd < 0 && errno == ELOOP;
  if (linked) {
    std::error_code ec;
    t.path = std::filesystem::canonical(file, ec);
    if (ec) throw SaveError(failing + t.name + "のリンク先をたどれません（" + errnoText(ec.value()) + "）。");
    t.name += "のリンク先" + quoted(t.path);
    fd = fs.open(t.path.c_str(), flags, 0);
  }
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT && !linked) return t;
    fail(failing + t.name + "を開けません", err, false, err == ENOENT ? "" : kKept);
  }
  old.reset(fd);
  t.exists = true;
  const struct stat st = regularFile(fs, fd, failing, t.name, kKept);
  if (linked && st.st_uid != ::geteuid()) {
    throw SaveError(failing + t.name + "を置き換えられません（ほかのユーザーのファイルである）。" + kKept);
  }
  t.mode = st.st_mode & 07777;
  // The player's own mark, read from the mode so that root respects it too.
  if ((t.mode & S_IWUSR) == 0) {
    throw SaveError(failing + t.name + "に書き込めません（読み取り専用に設定されている）。" + kKept);
  }
  return t;
}

}  // namespace

std::vector<std::uint8_t> readSlot(const std::filesystem::path& file, FileSystem& fs) {
  const std::string failing = "読み込めませんでした。";
  const std::string name = "セーブファイル" + quoted(file);
  int opened = openExisting(file, fs);
  if (opened < 0 && errno == ENOENT) {
    // No save yet: leave an empty file behind, as the first load always has.
    const int created = fs.open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created >= 0) {
      fs.close(created);
      return {};
    }
    if (errno != EEXIST) fail(failing + name + "がなく、作成もできません", errno, true);
    opened = openExisting(file, fs);  // someone else just made it
  }
  if (opened < 0) fail(failing + name + "を開けません", errno);
  ReadFd fd(fs, opened);
  regularFile(fs, fd.get(), failing, name, "");
  std::vector<std::uint8_t> bytes(kSlotBytes);
  const ssize_t got = readFully(fs, fd.get(), bytes.data(), bytes.size());
  if (got < 0) fail(failing + name + "を読み取れません", errno);
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

void writeSlot(const std::filesystem::path& file, std::span<const std::uint8_t> records,
               FileSystem& fs) {
  const std::string failing = kSaveFailed;
  ReadFd old(fs, -1);
  const Target target = openTarget(file, fs, old);
  const std::string& name = target.name;
  const std::string kept = target.exists ? kKept : "";

  // The pid keeps two running games from sharing one temporary.
  std::filesystem::path temp = target.path;
  temp += "." + std::to_string(::getpid()) + ".tmp";
  const int fd = fs.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) fail(failing + "一時ファイル" + quoted(temp) + "を作成できません", errno, true, kept);

  auto abandon = [&](const std::string& what, bool closed) {
    const int err = errno;
    if (!closed) fs.close(fd);
    fs.unlink(temp.c_str());
    fail(what, err, false, kept);
  };
  // Keep the player's permissions on the file; a fresh one gets the umask's.
  if (target.exists) fs.fchmod(fd, target.mode);
  if (!writeFully(fs, fd, records.data(), records.size())) {
    abandon(failing + "一時ファイル" + quoted(temp) + "に書き込めません", false);
  }
  bool oldFailed = false;
  if (target.exists && !copyTail(fs, old.get(), fd, oldFailed)) {
    abandon(oldFailed ? failing + name + "を読み取れません"
                      : failing + "一時ファイル" + quoted(temp) + "に書き込めません",
            false);
  }
  old.close();
  if (fs.fsync(fd) != 0) abandon(failing + "一時ファイル" + quoted(temp) + "をディスクに書き出せません", false);
  if (fs.close(fd) != 0) abandon(failing + "一時ファイル" + quoted(temp) + "に書き込めません", true);
  if (fs.rename(temp.c_str(), target.path.c_str()) != 0) {
    abandon(failing + "一時ファイル" + quoted(temp) + "を" + name + "に置き換えられません", true);
  }
  // The rename itself lives in the folder: flush that too, or a power cut may undo it.
  std::filesystem::path folder = target.path.parent_path();
  if (folder.empty()) folder = ".";
  const int dir = fs.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir < 0) fail("保存しましたが、フォルダ" + quoted(folder) + "を開けず、ディスクへの書き出しを確かめられません", errno);
  if (fs.fsync(dir) != 0 && errno != EINVAL) {
    const int err = errno;
    fs.close(dir);
    fail("保存しましたが、フォルダ" + quoted(folder) + "の変更をディスクに書き出せません", err);
  }
  fs.close(dir);
}

}  // namespace popuran::save
