// The few POSIX file calls the save slot makes, behind an interface so tests can
// make any one of them fail.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace popuran::save {

// Each call returns what its POSIX namesake returns and leaves errno set on failure.
// listFolder stands for opendir and readdir, readLink for readlink.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual int open(const char* path, int flags, mode_t mode) = 0;
  virtual ssize_t read(int fd, void* buf, std::size_t n) = 0;
  virtual ssize_t pread(int fd, void* buf, std::size_t n, off_t offset) = 0;
  virtual ssize_t write(int fd, const void* buf, std::size_t n) = 0;
  virtual off_t lseek(int fd, off_t offset, int whence) = 0;
  virtual int ftruncate(int fd, off_t length) = 0;
  virtual int fsync(int fd) = 0;
  virtual int fstat(int fd, struct stat* st) = 0;
  virtual int lstat(const char* path, struct stat* st) = 0;
  // What the link at path holds: 0, or -1 with errno.
  virtual int readLink(const char* path, std::string& target) = 0;
  virtual int fchmod(int fd, mode_t mode) = 0;
  // F_GETFL and F_SETFL, the two uses of fcntl here.
  virtual int fcntl(int fd, int cmd, int arg) = 0;
  virtual int close(int fd) = 0;
  virtual int rename(const char* from, const char* to) = 0;
  virtual int unlink(const char* path) = 0;
  virtual int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) = 0;
  // The names in folder but "." and "..": 0, or -1 with errno.
  virtual int listFolder(const char* folder, std::vector<std::string>& names) = 0;
};

// The real calls.
class PosixFileSystem : public FileSystem {
 public:
  int open(const char* path, int flags, mode_t mode) override;
  ssize_t read(int fd, void* buf, std::size_t n) override;
  ssize_t pread(int fd, void* buf, std::size_t n, off_t offset) override;
  ssize_t write(int fd, const void* buf, std::size_t n) override;
  off_t lseek(int fd, off_t offset, int whence) override;
  int ftruncate(int fd, off_t length) override;
  int fsync(int fd) override;
  int fstat(int fd, struct stat* st) override;
  int lstat(const char* path, struct stat* st) override;
  int readLink(const char* path, std::string& target) override;
  int fchmod(int fd, mode_t mode) override;
  int fcntl(int fd, int cmd, int arg) override;
  int close(int fd) override;
  int rename(const char* from, const char* to) override;
  int unlink(const char* path) override;
  int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) override;
  int listFolder(const char* folder, std::vector<std::string>& names) override;
};

}  // namespace popuran::save
