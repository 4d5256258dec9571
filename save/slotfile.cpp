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

// Checks that fd, opened by openExisting, is a regular file (a FIFO or a device would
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
  const std::string failing = "保存できませんでした。";
  const std::string name = "セーブファイル" + quoted(file);
  std::string kept = "セーブファイルは元のままです。";
  const int opened = openExisting(file, fs);
  if (opened < 0 && errno != ENOENT) fail(failing + name + "を開けません", errno, false, kept);
  ReadFd old(fs, opened);
  mode_t oldMode = 0;
  if (old.get() >= 0) {
    oldMode = regularFile(fs, old.get(), failing, name, kept).st_mode & 07777;
    // The player's own mark, read from the mode so that root respects it too.
    if ((oldMode & S_IWUSR) == 0) {
      throw SaveError(failing + name + "に書き込めません（読み取り専用に設定されている）。" + kept);
    }
  } else {
    kept.clear();
  }

  // The pid keeps two running games from sharing one temporary.
  std::filesystem::path temp = file;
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
  if (old.get() >= 0) fs.fchmod(fd, oldMode);
  if (!writeFully(fs, fd, records.data(), records.size())) {
    abandon(failing + "一時ファイル" + quoted(temp) + "に書き込めません", false);
  }
  bool oldFailed = false;
  if (old.get() >= 0 && !copyTail(fs, old.get(), fd, oldFailed)) {
    abandon(oldFailed ? failing + name + "を読み取れません"
                      : failing + "一時ファイル" + quoted(temp) + "に書き込めません",
            false);
  }
  old.close();
  if (fs.fsync(fd) != 0) abandon(failing + "一時ファイル" + quoted(temp) + "をディスクに書き出せません", false);
  if (fs.close(fd) != 0) abandon(failing + "一時ファイル" + quoted(temp) + "に書き込めません", true);
  if (fs.rename(temp.c_str(), file.c_str()) != 0) {
    abandon(failing + "一時ファイル" + quoted(temp) + "を" + name + "に置き換えられません", true);
  }
  // The rename itself lives in the folder: flush that too, or a power cut may undo it.
  std::filesystem::path folder = file.parent_path();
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
