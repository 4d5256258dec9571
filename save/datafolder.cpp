// The menu launcher's data folder, made and entered before the game starts.
#include "save/datafolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/language.h"
#include "save/errortext.h"
#include "save/savefile.h"

namespace popuran::save {

void enterDataFolder(const std::string& folder) {
  const std::string failing = tx("ゲームを始められません。");
  if (folder.empty()) {
    throw SaveError(sentences({failing, tx("ホームフォルダが分からず、セーブファイルを置くフォルダを決められません。")}));
  }
  const std::string shown = tx("セーブファイルを置くフォルダ「{1}」", {folder});
  // pattern: {1} the folder, {2} the reason.
  auto fail = [&](std::string_view pattern, int err) {
    throw SaveError(sentences({failing, tx(pattern, {shown, errnoText(err, true)})}));
  };
  // Each missing part in turn, as mkdir -p does.
  std::filesystem::path made;
  for (const auto& part : std::filesystem::path(folder)) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) fail(N_("{1}を作成できません（{2}）。"), errno);
  }
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) fail(N_("{1}を作成できません（{2}）。"), errno);
  if (!S_ISDIR(st.st_mode)) fail(N_("{1}を作成できません（{2}）。"), EEXIST);
  if (::chdir(folder.c_str()) != 0) fail(N_("{1}に移れません（{2}）。"), errno);
}

}  // namespace popuran::save
