// The file layer of the save slot: plain reads, and a write-temporary-then-rename save.
// The temporary is unnamed (O_TMPFILE) while it is written and linked under a fresh,
// unguessable name just before the rename; where that cannot be, it is created under
// such a name with O_EXCL. A planted file or link at that name is never used.
#include "save/slotfile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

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

// Copies the bytes of from after the tenth record into to, at the same places, a chunk
// at a time: what follows the records may be large. The holes of a sparse file are
// skipped and stay holes (they read as zeros either way); size is from's size. False
// with errno; fromFailed tells whose call failed.
bool copyTail(FileSystem& fs, int from, int to, off_t size, bool& fromFailed) {
  const off_t records = static_cast<off_t>(kSlotBytes);
  if (size <= records) return true;
  std::vector<std::uint8_t> chunk(64 * 1024);
  auto failed = [&fromFailed](bool fromCall) {
    fromFailed = fromCall;
    return false;
  };
  off_t at = records;
  while (at < size) {
    // The next data and the hole after it; where the file system cannot tell, it is all data.
    off_t data = fs.lseek(from, at, SEEK_DATA);
    off_t end = size;
    if (data < 0 && errno == ENXIO) break;  // only a hole is left
    if (data < 0 && errno != EINVAL) return failed(true);
    if (data < 0) {
      data = at;
    } else {
      end = std::min(size, fs.lseek(from, data, SEEK_HOLE));
      if (end < 0) return failed(true);
    }
    if (fs.lseek(to, data, SEEK_SET) < 0) return failed(false);
    for (at = data; at < end;) {
      const ssize_t r = fs.pread(from, chunk.data(), static_cast<std::size_t>(std::min<off_t>(end - at, static_cast<off_t>(chunk.size()))), at);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return failed(true);
      if (r == 0) {  // cut short while we copy: keep what there is
        size = at;
        break;
      }
      if (!writeFully(fs, to, chunk.data(), static_cast<std::size_t>(r))) return failed(false);
      at += r;
    }
  }
  // A hole at the end has no data to write: the size makes it.
  if (fs.ftruncate(to, std::max(size, records)) != 0) return failed(false);
  return true;
}

constexpr const char* kSaveFailed = "保存できませんでした。";
constexpr const char* kKept = "セーブファイルは元のままです。";

// The file a save replaces.
struct Target {
  std::filesystem::path path;
  std::string name;  // how messages call it
  bool exists = false;
  mode_t mode = 0;  // its permission bits, when it exists
  off_t size = 0;   // its size, when it exists
};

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

// Opens into old the file a save replaces: save.dat, or the file a link named save.dat
// leads to, which is then replaced in its own folder so that the link stays a link.
// Throws SaveError for what is no save of the player's: a link that leads nowhere or
// that another user made, anything but a regular file, another user's file (which stays
// theirs even in a folder the player may write), and a file made read-only.
Target openTarget(const std::filesystem::path& file, FileSystem& fs, ReadFd& old) {
  const std::string failing = kSaveFailed;
  const std::string others = "を置き換えられません（ほかのユーザーのファイルである）。";
  Target t{file, "セーブファイル" + quoted(file)};
  const int flags = O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
  int fd = fs.open(file.c_str(), flags, 0);
  const bool linked = fd < 0 && errno == ELOOP;
  if (linked) {
    std::filesystem::path foreign;
    t.path = resolveLinks(fs, file, foreign);
    if (!foreign.empty()) {
      // A link that another user may have planted to a file of the player's.
      throw SaveError(failing + t.name + (foreign == file ? "" : "のリンク先" + quoted(foreign)) + others + kKept);
    }
    if (t.path.empty()) fail(failing + t.name + "のリンク先をたどれません", errno);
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
  if (st.st_uid != ::geteuid()) throw SaveError(failing + t.name + others + kKept);
  t.mode = st.st_mode & 07777;
  t.size = st.st_size;
  // The player's own mark, read from the mode so that root respects it too.
  if ((t.mode & S_IWUSR) == 0) {
    throw SaveError(failing + t.name + "に書き込めません（読み取り専用に設定されている）。" + kKept);
  }
  return t;
}

// Temporaries are named "<file name>.<16 hex digits>.tmp" beside the file they replace.
constexpr std::size_t kTempDigits = 16;
constexpr std::string_view kTempEnd = ".tmp";
// Fresh names tried before giving up: more than one only when someone plants files.
constexpr int kNameTries = 16;
// A temporary of ours untouched this long belongs to a save that died.
constexpr std::time_t kStaleSeconds = 60;

// A fresh temporary name beside target that no other process can guess.
std::filesystem::path tempName(const std::filesystem::path& target) {
  std::uint64_t r = 0;
  if (::getrandom(&r, sizeof r, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof r)) {
    // No entropy yet: the name then need only be fresh, since it is never opened without O_EXCL.
    static std::atomic<std::uint64_t> count{0};
    r = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(::getpid()) << 40) ^ (++count * 0x9E3779B97F4A7C15u);
  }
  char digits[kTempDigits + 1];
  std::snprintf(digits, sizeof digits, "%016" PRIx64, r);
  std::filesystem::path temp = target;
  temp += std::string(".") + digits + std::string(kTempEnd);
  return temp;
}

// Whether name has the form of our temporaries for the file called base: 16 hex digits,
// or the process number that earlier releases used ("save.dat.<pid>.tmp").
bool isOurTemporary(std::string_view name, std::string_view base) {
  if (name.size() <= base.size() + 1 + kTempEnd.size()) return false;
  if (!name.starts_with(base) || name[base.size()] != '.' || !name.ends_with(kTempEnd)) return false;
  const std::string_view digits = name.substr(base.size() + 1, name.size() - base.size() - 1 - kTempEnd.size());
  auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  auto decimal = [](char c) { return c >= '0' && c <= '9'; };
  if (digits.size() == kTempDigits) return std::all_of(digits.begin(), digits.end(), hex);
  return digits.size() <= 10 && std::all_of(digits.begin(), digits.end(), decimal);
}

// Removes the temporaries that killed saves left in folder: only our own name form, only
// regular files of ours, and only those untouched for a minute, so that a save still
// under way in another game keeps its own. A failure here is no concern of this save.
void removeStale(FileSystem& fs, const std::filesystem::path& folder, const std::string& base) {
  std::vector<std::string> names;
  if (fs.listFolder(folder.c_str(), names) != 0) return;
  const std::time_t now = std::time(nullptr);
  for (const std::string& n : names) {
    if (!isOurTemporary(n, base)) continue;
    const std::filesystem::path path = folder / n;
    struct stat st {};
    if (fs.lstat(path.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_mtime < now - kStaleSeconds) {
      fs.unlink(path.c_str());
    }
  }
}

// Whether a failed O_TMPFILE open may mean only that the file system or kernel has none,
// so that a named temporary is worth trying. EPERM also comes from a folder that was
// deleted; the named open then tells why, as it does for a folder that forbids files.
bool noUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL || err == EPERM; }

// Whether a failed link of an unnamed file means only that it cannot be linked here:
// no /proc and no right to link by descriptor, or a file system without hard links.
bool noLinkByFd(int err) { return err == ENOENT || err == EPERM || err == EOPNOTSUPP; }

// Creates a temporary beside target under a fresh name, never through what is already
// there. The fd, with its name in temp; -1 with errno, temp untouched.
int openNamed(FileSystem& fs, const std::filesystem::path& target, std::filesystem::path& temp) {
  for (int i = 0; i < kNameTries; ++i) {
    const std::filesystem::path name = tempName(target);
    const int fd = fs.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) temp = name;
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives the unnamed temporary fd a fresh name beside target: through /proc, or by the
// descriptor itself where /proc is missing. 0 with the name in temp; -1 with errno, temp
// untouched.
int nameUnnamed(FileSystem& fs, int fd, const std::filesystem::path& target, std::filesystem::path& temp) {
  const std::string byProc = "/proc/self/fd/" + std::to_string(fd);
  for (int i = 0; i < kNameTries; ++i) {
    const std::filesystem::path name = tempName(target);
    int r = fs.linkat(AT_FDCWD, byProc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    if (r != 0 && errno == ENOENT) r = fs.linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
    if (r == 0) temp = name;
    if (r == 0 || errno != EEXIST) return r;
  }
  return -1;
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

  std::filesystem::path folder = target.path.parent_path();
  if (folder.empty()) folder = ".";
  removeStale(fs, folder, target.path.filename().string());

  int fd = -1;
  std::filesystem::path temp;  // empty while the temporary has no name
  auto shown = [&] {
    return temp.empty() ? "フォルダ" + quoted(folder) + "の一時ファイル" : "一時ファイル" + quoted(temp);
  };
  // Closes and removes the temporary, and reports what failed.
  auto abandon = [&](const std::string& what) {
    const int err = errno;
    if (fd >= 0) fs.close(fd);
    if (!temp.empty()) fs.unlink(temp.c_str());
    fail(failing + what, err, false, kept);
  };
  auto cannotCreate = [&] {
    const int err = errno;
    // The game starts in an existing folder, so a missing one was deleted or moved since.
    if (err == ENOENT) throw SaveError(failing + "フォルダ" + quoted(folder) + "がありません（削除されたか、移動された）。" + kept);
    fail(failing + "フォルダ" + quoted(folder) + "に一時ファイルを作成できません", err, true, kept);
  };
  // The new content: the records, what followed them, the player's permissions (a fresh
  // file gets the umask's), flushed to disk.
  auto fill = [&] {
    if (target.exists) fs.fchmod(fd, target.mode);
    if (!writeFully(fs, fd, records.data(), records.size())) abandon(shown() + "に書き込めません");
    bool oldFailed = false;
    if (target.exists && !copyTail(fs, old.get(), fd, target.size, oldFailed)) {
      abandon(oldFailed ? name + "を読み取れません" : shown() + "に書き込めません");
    }
    if (fs.fsync(fd) != 0) abandon(shown() + "をディスクに書き出せません");
  };

  // Unnamed until complete, so that a save killed before then leaves nothing behind.
  fd = fs.open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0 && noUnnamedFiles(errno)) fd = openNamed(fs, target.path, temp);
  if (fd < 0) cannotCreate();
  fill();
  if (temp.empty() && nameUnnamed(fs, fd, target.path, temp) != 0) {
    if (!noLinkByFd(errno)) abandon(shown() + "に名前を付けられません");
    // It cannot be given a name here: write it again as a named one.
    fs.close(fd);
    fd = openNamed(fs, target.path, temp);
    if (fd < 0) cannotCreate();
    fill();
  }
  old.close();
  const int closing = fd;
  fd = -1;
  if (fs.close(closing) != 0) abandon(shown() + "に書き込めません");
  if (fs.rename(temp.c_str(), target.path.c_str()) != 0) abandon(shown() + "を" + name + "に置き換えられません");
  // The rename itself lives in the folder: flush that too, or a power cut may undo it.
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
