// The menu launcher's data folder: made with its parents and entered, or a reason why not.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "save/datafolder.h"
#include "save/saveerror.h"
#include "tests/save/fixtures.h"

namespace popuran::save {
namespace {

namespace fs = std::filesystem;

class DataFolder : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    start_ = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(start_);
    TempFolderTest::TearDown();
  }
  fs::path start_;
};

// A first start makes the whole path, private to the player, and plays in it; a later
// start enters it as it is.
TEST_F(DataFolder, MadeWithItsParentsAndEntered) {
  const fs::path folder = dir_ / "home" / ".local" / "share" / "popuran";
  for (int start = 0; start < 2; ++start) {
    enterDataFolder(folder.string());
    EXPECT_EQ(fs::current_path(), folder);
    for (fs::path p = folder; p != dir_; p = p.parent_path()) {
      EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_all) << p;
    }
  }
}

// The player started from a menu sees only the window: it must say which folder and why.
TEST_F(DataFolder, WhatCannotBeMadeIsReported) {
  std::ofstream(dir_ / "file") << "x";
  struct Case {
    const char* why;
    std::string folder;
    std::string says;
  };
  const std::string in = "ゲームを始められません。セーブファイルを置くフォルダ「";
  const Case cases[] = {
      {"no home", "", "ゲームを始められません。ホームフォルダが分からず、セーブファイルを置くフォルダを決められません。"},
      {"a file on the way", (dir_ / "file" / "popuran").string(),
       in + (dir_ / "file" / "popuran").string() + "」を作成できません（パスの途中にフォルダでないものがある）。"},
      {"a file at its name", (dir_ / "file").string(),
       in + (dir_ / "file").string() + "」を作成できません（同じ名前のファイルがすでにある）。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    try {
      enterDataFolder(c.folder);
      ADD_FAILURE() << "no error";
    } catch (const SaveError& e) {
      EXPECT_EQ(std::string(e.what()), c.says);
    }
    EXPECT_EQ(fs::current_path(), start_);
  }
}

// Where the player may not write, the reason says so. Root may write anywhere, so as
// root the attempt is made by a child that has become nobody.
TEST_F(DataFolder, AFolderThePlayerMayNotWriteIsReported) {
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(dir_, readOnly);
  const fs::path folder = dir_ / "popuran";
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(p[0]);
    std::string out = "no error";
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) out = "cannot become nobody";
    try {
      if (::geteuid() != 0) enterDataFolder(folder.string());
    } catch (const SaveError& e) {
      out = e.what();
    }
    _exit(write(p[1], out.data(), out.size()) == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  close(p[1]);
  std::string out;
  char buf[512];
  for (ssize_t r; (r = read(p[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(r));
  close(p[0]);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(out, "ゲームを始められません。セーブファイルを置くフォルダ「" + folder.string() +
                     "」を作成できません（フォルダに書き込み権限がない）。");
  EXPECT_FALSE(fs::exists(folder));
  fs::permissions(dir_, fs::perms::owner_all);
}

}  // namespace
}  // namespace popuran::save
