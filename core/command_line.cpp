// --help, --version, --lang and --data-folder.
#include "core/command_line.h"

namespace popuran {

std::optional<std::string> commandLineAnswer(const std::vector<std::string_view>& args,
                                             std::string_view version) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") break;
    if (arg == "--data-folder") ++i;  // its folder is no option
    if (arg == "--version") return "popuran " + std::string(version) + "\n";
    if (arg == "--help") {
      return tx("使い方: popuran [--help | --version | --lang=ja|en | --data-folder フォルダ]\n"
                "ポプラン！ アイドルを一年育てて、年末の歌謡大賞で歌わせるゲームです。\n"
                "\n"
                "  --help         この説明を出して終わります\n"
                "  --version      版を出して終わります\n"
                "  --lang=ja|en   日本語か英語で遊びます（ふだんはロケールの言語。C は日本語）\n"
                "  --data-folder フォルダ\n"
                "                 そのフォルダで（なければ作って）遊びます\n"
                "\n"
                "ほかの引数は使いません。保存ファイル save.dat は、起動したフォルダ\n"
                "（--data-folder を付けたときはそのフォルダ）に作られます\n"
                "（メニューの popuran-menu から起動したときは ~/.local/share/popuran）。\n"
                "詳しくは man 6 popuran、遊び方はゲームの中で F1 のヘルプを見てください。\n");
    }
  }
  return std::nullopt;
}

std::optional<std::string> dataFolderArgument(const std::vector<std::string_view>& args) {
  for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    if (args[i] == "--data-folder" && i + 1 < args.size()) return std::string(args[i + 1]);
  }
  return std::nullopt;
}

std::optional<std::string_view> languageOption(const std::vector<std::string_view>& args) {
  std::optional<std::string_view> value;
  for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    if (args[i] == "--data-folder") ++i;  // its folder is no option
    else if (args[i].rfind("--lang=", 0) == 0) value = args[i].substr(7);
  }
  return value;
}

std::optional<std::string_view> startLanguage(const std::vector<std::string_view>& args,
                                              std::string_view setting, const LocaleVariables& locale) {
  const auto option = languageOption(args);
  return chosenLanguage(option ? *option : setting, locale);
}

std::string badLanguageText(const std::vector<std::string_view>& args) {
  // TRANSLATORS: {1} is what followed --lang=.
  return tx("popuran: --lang={1} は使えません。ja、en、auto のどれかです。\n",
            {languageOption(args).value_or("")});
}

}  // namespace popuran
