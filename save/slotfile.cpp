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

// The old file's bytes after the tenth record and its permission bits, if it exists.
struct OldFile {
  bool exists = false;
  mode_t mode = 0;
  std::vector<std::uint8_t> tail;
};

OldFile readOld(const std::filesystem::path& file, FileSystem& fs, const std::string& kept) {
  OldFile old;
  const int fd = fs.open(file.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno == ENOENT) return old;
    fail("保存できませんでした。セーブファイル" + quoted(file) + "を開けません", errno, false, kept);
  }
  old.exists = true;
  struct stat st {};
  if (fs.fstat(fd, &st) == 0) old.mode = st.st_mode & 07777;
  std::vector<std::uint8_t> all;
  std::uint8_t chunk[4096];
  for (;;) {
    const ssize_t r = readFully(fs, fd, chunk, sizeof chunk);
    if (r < 0) {
      closeQuietly(fs, fd);
      fail("保存できませんでした。セーブファイル" + quoted(file) + "を読み取れません", errno, false, kept);
    }
    all.insert(all.end(), chunk, chunk + r);
    if (static_cast<std::size_t>(r) < sizeof chunk) break;
  }
  fs.close(fd);
  if (all.size() > kSlotBytes) old.tail.assign(all.begin() + kSlotBytes, all.end());
  return old;
}

}  // namespace

std::vector<std::uint8_t> readSlot(const std::filesystem::path& file, FileSystem& fs) {
  int fd = fs.open(file.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0 && errno == ENOENT) {
    // No save yet: leave an empty file behind, as the first load always has.
    const int created = fs.open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created >= 0) {
      fs.close(created);
      return {};
    }
    if (errno != EEXIST) {
      fail("読み込めませんでした。セーブファイル" + quoted(file) + "がなく、作成もできません", errno, true);
    }
    fd = fs.open(file.c_str(), O_RDONLY | O_CLOEXEC, 0);  // someone else just made it
  }
  if (fd < 0) fail("読み込めませんでした。セーブファイル" + quoted(file) + "を開けません", errno);
  std::vector<std::uint8_t> bytes(kSlotBytes);
  const ssize_t got = readFully(fs, fd, bytes.data(), bytes.size());
  if (got < 0) {
    closeQuietly(fs, fd);
    fail("読み込めませんでした。セーブファイル" + quoted(file) + "を読み取れません", errno);
  }
  fs.close(fd);
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

void writeSlot(const std::filesystem::path& file, std::span<const std::uint8_t> records,
               FileSystem& fs) {
  std::string kept = "セーブファイルは元のままです。";
  const OldFile old = readOld(file, fs, kept);
  if (!old.exists) kept.clear();

  // The pid keeps two running games from sharing one temporary.
  std::filesystem::path temp = file;
  temp += "." + std::to_string(::getpid()) + ".tmp";
  const int fd = fs.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) fail("保存できませんでした。一時ファイル" + quoted(temp) + "を作成できません", errno, true, kept);

  auto abandon = [&](const std::string& what, bool closed) {
    const int err = errno;
    if (!closed) fs.close(fd);
    fs.unlink(temp.c_str());
    fail(what, err, false, kept);
  };
  // Keep the player's permissions on the file; a fresh one gets the umask's.
  if (old.exists) fs.fchmod(fd, old.mode);
  if (!writeFully(fs, fd, records.data(), records.size()) ||
      !writeFully(fs, fd, old.tail.data(), old.tail.size())) {
    abandon("保存できませんでした。一時ファイル" + quoted(temp) + "に書き込めません", false);
  }
  if (fs.fsync(fd) != 0) abandon("保存できませんでした。一時ファイル" + quoted(temp) + "をディスクに書き出せません", false);
  if (fs.close(fd) != 0) abandon("保存できませんでした。一時ファイル" + quoted(temp) + "に書き込めません", true);
  if (fs.rename(temp.c_str(), file.c_str()) != 0) {
    abandon("保存できませんでした。一時ファイル" + quoted(temp) + "をセーブファイル" + quoted(file) +
                "に置き換えられません",
            true);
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
