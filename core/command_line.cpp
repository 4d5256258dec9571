// --help and --version.
#include "core/command_line.h"

namespace popuran {

std::optional<std::string> commandLineAnswer(const std::vector<std::string_view>& args,
                                             std::string_view version) {
  for (std::string_view arg : args) {
    if (arg == "--") break;
    if (arg == "--version") return "popuran " + std::string(version) + "\n";
    if (arg == "--help") {
      return "使い方: popuran [--help | --version]\n"
             "ポプラン！ アイドルを一年育てて、年末の歌謡大賞で歌わせるゲームです。\n"
             "\n"
             "  --help     この説明を出して終わります\n"
             "  --version  版を出して終わります\n"
             "\n"
             "ほかの引数は使いません。保存ファイル save.dat は、起動したフォルダに作られます\n"
             "（メニューの popuran-menu から起動したときは ~/.local/share/popuran）。\n"
             "詳しくは man 6 popuran、遊び方はゲームの中で F1 のヘルプを見てください。\n";
    }
  }
  return std::nullopt;
}

}  // namespace popuran
