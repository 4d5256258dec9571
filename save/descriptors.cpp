// Descriptor helpers of the save slot.
#include "save/descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace popuran::save {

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

void closeQuietly(FileSystem& fs, int fd) {
  const int saved = errno;
  fs.close(fd);
  errno = saved;
}

int statRegular(FileSystem& fs, int fd, struct stat& st) {
  if (fs.fstat(fd, &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) return 1;
  const int flags = fs.fcntl(fd, F_GETFL, 0);
  if (flags >= 0) fs.fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return 0;
}

bool copyRange(FileSystem& fs, int from, int to, off_t start, off_t size, bool& fromFailed) {
  if (size <= start) return true;
  std::vector<std::uint8_t> chunk(64 * 1024);
  auto failed = [&fromFailed](bool fromCall) {
    fromFailed = fromCall;
    return false;
  };
  off_t at = start;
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
      const auto n = static_cast<std::size_t>(std::min<off_t>(end - at, static_cast<off_t>(chunk.size())));
      const ssize_t r = fs.pread(from, chunk.data(), n, at);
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
  if (fs.ftruncate(to, std::max(size, start)) != 0) return failed(false);
  return true;
}

}  // namespace popuran::save
