// Jikanhyouji's calendar labels, its counter and the year-end hand-off.
#include <gtest/gtest.h>

#include <vector>

#include "tests/fakes/journal.h"
#include "core/rules.h"

namespace popuran {
namespace {

using testing::idol;
using testing::RecordingScreen;

struct CalendarCase {
  Number before;
  const char* op;  // the one screen operation
  Number after;
  bool handedOff;
};

// The year table: month = floor(syuu / 4) + 1, week = (syuu mod 4) + 1 with the sign of syuu,
// the counter steps by 1, and 48 or more hands off without writing a label.
TEST(Jikanhyouji, YearTable) {
  const CalendarCase cases[] = {
      {0, "calendar  1| 1", 1, false},
      {1, "calendar  1| 2", 2, false},
      {3, "calendar  1| 4", 4, false},
      {4, "calendar  2| 1", 5, false},
      {36, "calendar  10| 1", 37, false},
      {46, "calendar  12| 3", 47, false},
      {47, "calendar  12| 4", 48, false},
      {48, "contest", 0, true},
      {49, "contest", 0, true},
      {32767, "contest", 0, true},
      // A damaged save: floor for the month, a signed remainder for the week.
      {-1, "calendar  0| 0", 0, false},
      {-4, "calendar  0| 1", -3, false},
      {-5, "calendar -1| 0", -4, false},
      {-32768, "calendar -8191| 1", -32767, false},
  };
  for (const CalendarCase& c : cases) {
    Module1 s = idol(1, 2, 3, 4, 5, 6, c.before);
    RecordingScreen screen;
    EXPECT_EQ(jikanhyouji(s, screen), c.handedOff) << c.before;
    EXPECT_EQ(screen.ops, std::vector<std::string>{c.op}) << c.before;
    EXPECT_EQ(s.syuu, c.after) << c.before;
    EXPECT_EQ(screen.handOffs, c.handedOff ? 1 : 0) << c.before;
    // Nothing but the counter moves.
    EXPECT_EQ(s.sikin, 1);
    EXPECT_EQ(s.hirou, 6);
  }
}

// A game saved at syuu 47 and loaded inside the main window: the loader's refresh shows the
// last week, the second refresh goes straight to the contest.
TEST(Jikanhyouji, TwoRefreshesFrom47ShowTheLastWeekThenHandOff) {
  Module1 s = idol(1, 2, 3, 4, 5, 6, 47);
  RecordingScreen screen;
  EXPECT_FALSE(jikanhyouji(s, screen));
  EXPECT_TRUE(jikanhyouji(s, screen));
  EXPECT_EQ(screen.ops, (std::vector<std::string>{"calendar  12| 4", "contest"}));
  EXPECT_EQ(s.syuu, 0);
}

// kasyou is the hand-off: one call, nothing else.
TEST(Kasyou, LeavesForTheContest) {
  RecordingScreen screen;
  kasyou(screen);
  EXPECT_EQ(screen.ops, std::vector<std::string>{"contest"});
  EXPECT_EQ(screen.handOffs, 1);
}

}  // namespace
}  // namespace popuran
