// The two loads as the player sees them: which week, which labels, when the contest starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fakes/recording_screen.h"
#include "core/rules.h"
#include "tests/save/fixtures.h"
#include "save/loads.h"
#include "save/saveerror.h"
#include "save/savefile.h"

namespace popuran::save {
namespace {

namespace fs = std::filesystem;
using Ops = std::vector<std::string>;

class Loads : public TempFolderTest {
 protected:
  // The title's ＬＯＡＤ: the record read, then the main window's own opening.
  static void titleLoad(Module1& s, Screen& screen, const fs::path& file) {
    readRecords(s, file);
    openingSteps(s, screen);
  }
};

// Off-by-one refreshes would show the player the wrong week after a load, or skip the contest.
TEST_F(Loads, WeekShownAfterSaveAndReload) {
  const std::string name = "name 愛野  ドル子";
  const std::string attrs = "attributes  500| 7| 12| 3";
  const std::string greeting = "picture C2 4";
  const std::string voice = "voice yorosiku.wav";
  struct Case {
    Number stored;
    Ops title;
    Number titleSyuu;
    Ops inGame;
    Number inGameSyuu;
  };
  const Case cases[] = {
      {1, {name, "calendar  1| 2", attrs, greeting, voice}, 2, {name, attrs, "calendar  1| 2", attrs, "calendar  1| 3"}, 3},
      {10, {name, "calendar  3| 3", attrs, greeting, voice}, 11, {name, attrs, "calendar  3| 3", attrs, "calendar  3| 4"}, 12},
      {47, {name, "calendar  12| 4", attrs, greeting, voice}, 48, {name, attrs, "calendar  12| 4", attrs, "contest"}, 0},
      {48, {name, "contest"}, 0, {name, attrs, "contest"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    save::hozon(savedIdol(c.stored), file_);

    Module1 fresh;
    testing::RecordingScreen title;
    titleLoad(fresh, title, file_);
    EXPECT_EQ(title.ops, c.title);
    EXPECT_EQ(fresh.syuu, c.titleSyuu);

    Module1 playing = savedIdol(30);
    playing.sinki = true;
    testing::RecordingScreen main;
    const bool handedOff = loadInGame(playing, main, file_);
    EXPECT_EQ(main.ops, c.inGame) << "no message, picture or voice either";
    EXPECT_EQ(playing.syuu, c.inGameSyuu);
    EXPECT_EQ(handedOff, main.handOffs == 1);
    EXPECT_LE(main.handOffs, 1);
    EXPECT_TRUE(playing.sinki);
  }
}

// A damaged file's values go through the clamp and the calendar arithmetic, not around them.
TEST_F(Loads, DamagedValuesAfterTheClamp) {
  Module1 damaged = savedIdol(-1);
  damaged.sikin = -40;
  damaged.kakusi = -2;
  damaged.hirou = -9;
  damaged.namae = "別人";  // not the join of records 7 and 8: shown as it is
  hozon(damaged, file_);
  Module1 s;
  testing::RecordingScreen screen;
  EXPECT_FALSE(loadInGame(s, screen, file_));
  EXPECT_EQ(screen.ops, (Ops{"name 別人", "attributes  0| 7| 12| 3", "calendar  0| 0",
                             "attributes  0| 7| 12| 3", "calendar  1| 1"}));
  EXPECT_EQ(s.sikin, 0);
  EXPECT_EQ(s.kakusi, 0);
  EXPECT_EQ(s.hirou, -9) << "fatigue is never clamped";
  EXPECT_EQ(s.syuu, 1);
  EXPECT_EQ(s.nama, "ドル子");
}

// A 読込 that cannot read the file must leave both the game and the window as they were.
TEST_F(Loads, FailedLoadTouchesNothing) {
  fs::create_directory(file_);  // reading a folder fails
  Module1 s = savedIdol(20);
  testing::RecordingScreen screen;
  EXPECT_THROW(loadInGame(s, screen, file_), SaveError);
  EXPECT_TRUE(screen.ops.empty());
  EXPECT_EQ(s.syuu, 20);
  EXPECT_EQ(s.sikin, 500);
}

}  // namespace
}  // namespace popuran::save
