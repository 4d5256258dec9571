// Shared pieces of the save tests: a throw-away folder and a saved idol.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "core/state.h"

namespace popuran::save {

// Each test gets its own folder with the slot file path in it; the folder goes afterwards.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/popuran_save_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    file_ = dir_ / "save.dat";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
  std::filesystem::path file_;
};

// A new game with the default names and fatigue -1, at week counter syuu.
inline Module1 savedIdol(Number syuu = 0) {
  Module1 s;
  s.nama = "ドル子";
  s.myouji = "愛野";
  s.namae = "愛野  ドル子";
  s.sikin = 500;
  s.miryoku = 7;
  s.tairyoku = 12;
  s.kasyouryoku = 3;
  s.kakusi = 100;
  s.hirou = -1;
  s.syuu = syuu;
  return s;
}

}  // namespace popuran::save
