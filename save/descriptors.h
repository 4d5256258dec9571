// Descriptor helpers of the save slot, all through the FileSystem seam: whole reads and
// writes, a descriptor closed with its scope, and a copy that keeps a sparse file's holes.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "save/filesystem.h"

namespace popuran::save {

// Reads until n bytes or the end of the file; -1 with errno on failure.
ssize_t readFully(FileSystem& fs, int fd, std::uint8_t* buf, std::size_t n);

// Writes all n bytes; false with errno on failure.
bool writeFully(FileSystem& fs, int fd, const std::uint8_t* buf, std::size_t n);

// Closes fd without touching errno, for the error paths.
void closeQuietly(FileSystem& fs, int fd);

// A descriptor closed when it goes out of scope, for the files whose close tells nothing.
class ScopedFd {
 public:
  ScopedFd(FileSystem& fs, int fd) : fs_(fs), fd_(fd) {}
  ~ScopedFd() { close(); }
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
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

// What fd, opened with O_NONBLOCK (so that a FIFO cannot hold the game in open()), is:
// 0 for a regular file, whose reads are then made blocking again; 1 for anything else
// (a FIFO or a device would hang or never end a read), st telling what; -1 with errno
// when fstat fails.
int statRegular(FileSystem& fs, int fd, struct stat& st);

// Copies the bytes of from in [start, size) into to at the same places, a chunk at a
// time, and leaves the holes of a sparse file as holes (they read as zeros either way);
// to ends up at least size long. False with errno; fromFailed tells whose call failed.
bool copyRange(FileSystem& fs, int from, int to, off_t start, off_t size, bool& fromFailed);

}  // namespace popuran::save
