// The main window's opening and the name entry's names, as the rules give them.
#include <gtest/gtest.h>

#include "core/rules.h"
#include "tests/fakes/journal.h"

namespace popuran {
namespace {

using Ops = std::vector<std::string>;

// A debut line for a loaded game, a missing greeting, or anything shown after a hand-off.
TEST(Opening, StepsForNewLoadedAndYearEnd) {
  struct Case {
    const char* what;
    bool sinki;
    Number syuu;
    Ops ops;
  };
  const std::string name = "name 山田  花子";
  const std::string attrs = "attributes  500| 7| 12| 3";
  const Case cases[] = {
      {"new game", true, 0,
       {name, "calendar  1| 1", attrs, "picture C2 4",
        "message 私、今年デビューします 山田  花子 です。\r\nよろしくお願いしま～す。", "voice yorosiku.wav"}},
      {"loaded game", false, 10, {name, "calendar  3| 3", attrs, "picture C2 4", "voice yorosiku.wav"}},
      {"loaded at the year's end", false, 48, {name, "contest"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Module1 s = testing::idol(500, 7, 12, 3, 100, 0, c.syuu);
    s.sinki = c.sinki;
    testing::RecordingScreen screen;
    EXPECT_EQ(openingSteps(s, screen), c.syuu == 48);
    EXPECT_EQ(screen.ops, c.ops);
  }
}

// Names trimmed, or joined with other than two blanks.
TEST(Opening, NamesAreTakenAsTyped) {
  Module1 s;
  takeNames(s, "愛野 ", "");
  EXPECT_EQ(s.myouji, "愛野 ");
  EXPECT_EQ(s.nama, "");
  EXPECT_EQ(s.namae, "愛野   ");
  EXPECT_TRUE(s.sinki);
}

}  // namespace
}  // namespace popuran
