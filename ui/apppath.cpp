// The program folder, read from the running executable.
#include "ui/apppath.h"

#include <filesystem>
#include <system_error>

namespace popuran {

std::string withTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

std::string programFolder() {
  std::error_code error;
  // /proc/self/exe is the executable itself, whatever link it was started through.
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
  if (error) exe = std::filesystem::current_path(error) / "popuran";
  return withTrailingSlash(exe.parent_path().string());
}

}  // namespace popuran
