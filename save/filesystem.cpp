// The real POSIX calls behind FileSystem.
#include "save/filesystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace popuran::save {

// Each method here passes its arguments straight to the POSIX call of the same name, so the return
// value and errno are the system's own.
int PosixFileSystem::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t PosixFileSystem::read(int fd, void* buf, std::size_t n) { return ::read(fd, buf, n); }
ssize_t PosixFileSystem::pread(int fd, void* buf, std::size_t n, off_t offset) {
  return ::pread(fd, buf, n, offset);
}
ssize_t PosixFileSystem::write(int fd, const void* buf, std::size_t n) { return ::write(fd, buf, n); }
off_t PosixFileSystem::lseek(int fd, off_t offset, int whence) { return ::lseek(fd, offset, whence); }
int PosixFileSystem::ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int PosixFileSystem::fsync(int fd) { return ::fsync(fd); }
int PosixFileSystem::fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
int PosixFileSystem::lstat(const char* path, struct stat* st) { return ::lstat(path, st); }
int PosixFileSystem::readLink(const char* path, std::string& target) {
  // readlink neither null-terminates nor reports truncation, so a result that fills the whole
  // buffer may be cut short. The buffer then grows from 256 to 1024, then 4096, and so on, until
  // the returned length is smaller than the buffer.
  std::vector<char> buf(256);
  for (;;) {
    const ssize_t n = ::readlink(path, buf.data(), buf.size());
    if (n < 0) return -1;
    if (static_cast<std::size_t>(n) < buf.size()) {
      target.assign(buf.data(), static_cast<std::size_t>(n));
      return 0;
    }
    buf.resize(buf.size() * 4);  // possibly cut short: read it again with room to spare
  }
}
int PosixFileSystem::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int PosixFileSystem::fcntl(int fd, int cmd, int arg) { return ::fcntl(fd, cmd, arg); }
int PosixFileSystem::close(int fd) { return ::close(fd); }
int PosixFileSystem::rename(const char* from, const char* to) { return std::rename(from, to); }
int PosixFileSystem::unlink(const char* path) { return ::unlink(path); }
int PosixFileSystem::linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  return ::linkat(fromDir, from, toDir, to, flags);
}

// Names are appended to the vector, which is not cleared first. If readdir fails, the names read
// before the failure stay in it.
int PosixFileSystem::listFolder(const char* folder, std::vector<std::string>& names) {
  DIR* dir = ::opendir(folder);
  if (dir == nullptr) return -1;
  int err = 0;
  for (;;) {
    errno = 0;  // readdir's end and its failure differ only in errno
    const dirent* e = ::readdir(dir);
    if (e == nullptr) {
      // The error is kept here because closedir may change errno.
      err = errno;
      break;
    }
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
  }
  ::closedir(dir);
  // errno is set again so the caller sees readdir's error after closedir, or 0 on success.
  errno = err;
  return err == 0 ? 0 : -1;
}

}  // namespace popuran::save
