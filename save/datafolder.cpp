// The menu launcher's data folder, made and entered before the game starts.
#include "save/datafolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "save/errortext.h"
#include "save/saveerror.h"

namespace popuran::save {

void enterDataFolder(const std::string& folder) {
  if (folder.empty()) throw SaveError(messageText(Message::StartNoHome));
  Fields fields;
  fields.folder = folder;
  auto fail = [&fields](Message message, int err) {
    fields.err = err;
    throw SaveError(messageText(message, fields));
  };
  // Each missing part in turn, as mkdir -p does.
  std::filesystem::path made;
  for (const auto& part : std::filesystem::path(folder)) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) fail(Message::StartCannotMakeFolder, errno);
  }
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) fail(Message::StartCannotMakeFolder, errno);
  if (!S_ISDIR(st.st_mode)) fail(Message::StartCannotMakeFolder, EEXIST);
  if (::chdir(folder.c_str()) != 0) fail(Message::StartCannotEnterFolder, errno);
}

}  // namespace popuran::save
