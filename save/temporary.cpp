// The temporary's life: created, written by the caller, named, renamed or removed.
#include "save/temporary.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

namespace popuran::save {
namespace {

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

// Whether a failed O_TMPFILE open may mean only that the file system or kernel has none,
// so that a named temporary is worth trying. EPERM also comes from a folder that was
// deleted; the named open then tells why, as it does for a folder that forbids files.
bool noUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL || err == EPERM; }

std::filesystem::path folderOf(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? "." : folder;
}

}  // namespace

Temporary::Temporary(FileSystem& fs, std::filesystem::path target)
    : fs_(fs), target_(std::move(target)), folder_(folderOf(target_)) {}

Temporary::~Temporary() {
  if (!committed_) drop();
}

void Temporary::drop() {
  if (fd_ >= 0) closeQuietly();
  if (!path_.empty()) {
    const int saved = errno;
    fs_.unlink(path_.c_str());
    errno = saved;
  }
  path_.clear();
}

void Temporary::closeQuietly() {
  const int saved = errno;
  fs_.close(fd_);
  fd_ = -1;
  errno = saved;
}

bool Temporary::create(bool named) {
  drop();
  if (!named) {
    // Unnamed until complete, so that a save killed before then leaves nothing behind.
    fd_ = fs_.open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) return true;
    if (!noUnnamedFiles(errno)) return false;
  }
  for (int i = 0; i < kNameTries; ++i) {
    const std::filesystem::path name = tempName(target_);
    fd_ = fs_.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) path_ = name;
    if (fd_ >= 0 || errno != EEXIST) return fd_ >= 0;
  }
  return false;
}

bool Temporary::giveName() {
  if (!path_.empty()) return true;
  const std::string byProc = "/proc/self/fd/" + std::to_string(fd_);
  for (int i = 0; i < kNameTries; ++i) {
    const std::filesystem::path name = tempName(target_);
    int r = fs_.linkat(AT_FDCWD, byProc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    if (r != 0 && errno == ENOENT) r = fs_.linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
    if (r == 0) path_ = name;
    if (r == 0 || errno != EEXIST) return r == 0;
  }
  return false;
}

bool Temporary::close() {
  const int fd = fd_;
  fd_ = -1;
  return fs_.close(fd) == 0;
}

bool Temporary::commit() {
  if (fs_.rename(path_.c_str(), target_.c_str()) != 0) return false;
  committed_ = true;
  return true;
}

bool cannotLinkHere(int err) { return err == ENOENT || err == EPERM || err == EOPNOTSUPP; }

void removeStale(FileSystem& fs, const std::filesystem::path& target) {
  const std::filesystem::path folder = folderOf(target);
  const std::string base = target.filename().string();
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

}  // namespace popuran::save
