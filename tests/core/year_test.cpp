// A whole year through the real random source and the recording screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clock_random.h"
#include "tests/fakes/journal.h"
#include "core/rules.h"

namespace popuran {
namespace {

using testing::RecordingScreen;

using Command = void (*)(Module1&, RandomSource&, Screen&);

// A player who only gives commands whose guard passes, so every one spends a week.
Command choose(const Module1& s, int week) {
  if (s.tairyoku < 10) return BYA;
  const Command rotation[] = {BKA, BEI, BSU, BTA};
  const Command c = rotation[week % 4];
  if ((c == BKA && s.sikin < 20) || (c == BSU && s.sikin < 15) || (c == BTA && s.sikin < 5)) return BEI;
  return c;
}

// 48 week-spending commands must show every week once, in order, and hand off exactly once,
// at the 48th, with no screen operation after it.
TEST(Year, FortyEightCommandsEndInExactlyOneHandOff) {
  std::uint64_t tick = 0;
  // Several re-seeds share each tick, as they do within one button click.
  ClockRandom random(1997, [&tick] { return tick++ / 6; });
  Module1 s;
  s.myouji = "山田";
  s.nama = "花子";
  s.namae = "山田  花子";
  s.kaigyou = kCrLf;
  RecordingScreen screen;

  newGame(s, random);
  // The main window's opening refresh and attributes.
  ASSERT_FALSE(jikanhyouji(s, screen));
  kazuhyouji(s, screen);
  ASSERT_EQ(s.syuu, 1);

  for (int week = 1; week <= 48; ++week) {
    BIME(s, screen);  // spends no week
    const Number before = s.syuu;
    choose(s, week)(s, random, screen);
    if (week < 48) {
      ASSERT_EQ(s.syuu, before + 1) << "week " << week;
      ASSERT_EQ(screen.handOffs, 0) << "week " << week;
    }
  }
  EXPECT_EQ(screen.handOffs, 1);
  EXPECT_EQ(s.syuu, 0);
  EXPECT_EQ(screen.ops.back(), "contest");
  for (Number v : {s.sikin, s.miryoku, s.tairyoku, s.kasyouryoku, s.kakusi}) EXPECT_GE(v, 0);

  std::vector<std::string> calendar;
  std::vector<std::string> expected;
  for (const std::string& op : screen.ops) {
    if (op.rfind("calendar ", 0) == 0) calendar.push_back(op);
  }
  for (int k = 0; k < 48; ++k) {
    expected.push_back("calendar " + numberText(k / 4 + 1) + "|" + numberText(k % 4 + 1));
  }
  EXPECT_EQ(calendar, expected);
}

}  // namespace
}  // namespace popuran
