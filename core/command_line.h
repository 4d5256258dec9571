// The command line: --help and --version answer and end the run, --lang=ja|en|auto
// chooses the language; --data-folder, which the menu launcher passes, names the
// folder to play in; anything else is ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language.h"

namespace popuran {

// The text to print before ending the run, or none to play. args excludes the
// program name; the first of --help and --version wins. In the current language.
std::optional<std::string> commandLineAnswer(const std::vector<std::string_view>& args,
                                             std::string_view version);

// The value of the last --lang= before "--", if any.
std::optional<std::string_view> languageOption(const std::vector<std::string_view>& args);

// The language to play in: --lang= first, then the setting ("auto", "ja", "en"; empty
// is auto), then the locale. None when --lang= or the setting names no language.
std::optional<std::string_view> startLanguage(const std::vector<std::string_view>& args,
                                              std::string_view setting, const LocaleVariables& locale);

// What to print (to stderr) when --lang= names no language.
std::string badLanguageText(const std::vector<std::string_view>& args);

// The folder after --data-folder (possibly empty: no home folder was found), or none
// to play in the current folder.
std::optional<std::string> dataFolderArgument(const std::vector<std::string_view>& args);

}  // namespace popuran
