// --help, --version and --data-folder.
#include "core/command_line.h"

namespace popuran {

// Walks the arguments in order and answers the first --help or --version met before any "--". For
// example, {"--version", "--help"} yields only the version line.
std::optional<std::string> commandLineAnswer(const std::vector<std::string_view>& args,
                                             std::string_view version) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Anything after "--" is never taken as an option.
    if (arg == "--") break;
    // Skipping the argument after it keeps a folder named "--help" from being read as the option.
    if (arg == "--data-folder") ++i;  // its folder is no option
    if (arg == "--version") return "popuran " + std::string(version) + "\n";
    if (arg == "--help") {
      return "使い方: popuran [--help | --version | --data-folder フォルダ]\n"
             "ポプラン！ アイドルを一年育てて、年末の歌謡大賞で歌わせるゲームです。\n"
             "\n"
             "  --help     この説明を出して終わります\n"
             "  --version  版を出して終わります\n"
             "  --data-folder フォルダ\n"
             "             そのフォルダで（なければ作って）遊びます\n"
             "\n"
             "ほかの引数は使いません。保存ファイル save.dat は、起動したフォルダ\n"
             "（--data-folder を付けたときはそのフォルダ）に作られます\n"
             "（メニューの popuran-menu から起動したときは ~/.local/share/popuran）。\n"
             "詳しくは man 6 popuran、遊び方はゲームの中で F1 のヘルプを見てください。\n";
    }
  }
  return std::nullopt;
}

std::optional<std::string> dataFolderArgument(const std::vector<std::string_view>& args) {
  for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    // A trailing --data-folder with nothing after it yields none, so play stays in the current
    // folder.
    if (args[i] == "--data-folder" && i + 1 < args.size()) return std::string(args[i + 1]);
  }
  return std::nullopt;
}

}  // namespace popuran
