// The menu launcher's data folder, made and entered before the game starts.
#include "save/datafolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "save/errortext.h"
#include "save/savefile.h"

namespace popuran::save {

void enterDataFolder(const std::string& folder) {
  const std::string failing = "ゲームを始められません。";
  if (folder.empty()) {
    throw SaveError(failing + "ホームフォルダが分からず、セーブファイルを置くフォルダを決められません。");
  }
  const std::string shown = "セーブファイルを置くフォルダ「" + folder + "」";
  auto fail = [&](const std::string& what, int err) {
    throw SaveError(failing + shown + what + "（" + errnoText(err, true) + "）。");
  };
  // Each missing part in turn, as mkdir -p does.
  std::filesystem::path made;
  for (const auto& part : std::filesystem::path(folder)) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) fail("を作成できません", errno);
  }
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) fail("を作成できません", errno);
  if (!S_ISDIR(st.st_mode)) fail("を作成できません", EEXIST);
  if (::chdir(folder.c_str()) != 0) fail("に移れません", errno);
}

}  // namespace popuran::save
