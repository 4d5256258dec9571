// The game's table of sound files against what the build makes: a misspelt name in the
// table would go unheard, a built file missing from it would never play.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/sounds.h"

namespace popuran {
namespace {

namespace fs = std::filesystem;

TEST(SoundFiles, TableMatchesTheBuiltFiles) {
  std::set<std::string> table;
  for (std::string_view clip : kClipFiles) table.emplace(clip);
  table.emplace(kSongFile);
  EXPECT_EQ(table.size(), kClipFiles.size() + 1) << "a file named twice";

  std::set<std::string> built;
  for (const fs::directory_entry& entry : fs::directory_iterator(POPURAN_PROGRAM_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".wav" || ext == ".Mid")) built.insert(entry.path().filename().string());
  }
  EXPECT_EQ(table, built);
}

}  // namespace
}  // namespace popuran
