// --help and --version end the run with their text; anything else starts the game.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"

namespace popuran {
namespace {

// An option that starts the game instead of answering, or a stray argument that
// stops it from starting.
TEST(CommandLine, AnswersHelpAndVersionAndIgnoresTheRest) {
  struct Case {
    std::vector<std::string_view> args;
    std::string startsWith;  // empty: the game starts
  };
  const Case cases[] = {
      {{}, ""},
      {{"save.dat"}, ""},
      {{"-h"}, ""},
      {{"--verbose", "x"}, ""},
      {{"--version"}, "popuran 1.2\n"},
      {{"--help"}, "使い方: popuran"},
      {{"stray", "--help"}, "使い方: popuran"},
      {{"--version", "--help"}, "popuran 1.2\n"},
      {{"--help", "--version"}, "使い方: popuran"},
      {{"--", "--help"}, ""},
      {{"--data-folder", "--help"}, ""},
      {{"--data-folder", "/d", "--version"}, "popuran 1.2\n"},
  };
  for (const Case& c : cases) {
    const auto answer = commandLineAnswer(c.args, "1.2");
    std::string args;
    for (std::string_view a : c.args) args += std::string(a) + " ";
    if (c.startsWith.empty()) {
      EXPECT_FALSE(answer) << args;
    } else {
      ASSERT_TRUE(answer) << args;
      EXPECT_EQ(answer->rfind(c.startsWith, 0), 0u) << args << "gave " << *answer;
    }
  }
  // The help names where the save goes.
  EXPECT_NE(commandLineAnswer({"--help"}, "1.2")->find("save.dat"), std::string::npos);
}

// The menu launcher's folder, which may be empty when it found no home folder.
TEST(CommandLine, DataFolderIsTheArgumentAfterIt) {
  struct Case {
    std::vector<std::string_view> args;
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{"--data-folder", "/home/a/.local/share/popuran", "x"}, "/home/a/.local/share/popuran"},
      {{"x", "--data-folder", ""}, ""},
      {{"--data-folder"}, std::nullopt},
      {{"--", "--data-folder", "/d"}, std::nullopt},
      {{"--data-folder", "--help"}, "--help"},
  };
  for (const Case& c : cases) {
    std::string args;
    for (std::string_view a : c.args) args += std::string(a) + " ";
    EXPECT_EQ(dataFolderArgument(c.args), c.folder) << args;
  }
}

}  // namespace
}  // namespace popuran
