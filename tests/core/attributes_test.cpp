// Number text, ransu, parachange, kazuhyouji, the new game and checked arithmetic.
#include <gtest/gtest.h>

#include <vector>

#include "core/checked.h"
#include "tests/fakes/journal.h"
#include "core/rules.h"

namespace popuran {
namespace {

using testing::idol;
using testing::Journal;
using testing::kAlmostOne;
using testing::RecordingScreen;
using testing::ScriptedRandom;

struct TextCase {
  int n;
  const char* numberText;
  const char* plainText;
};

// A non-negative number without its blank, or a negative one with a blank, misaligns labels.
TEST(NumberText, BlankOnlyBeforeNonNegatives) {
  const TextCase cases[] = {
      {0, " 0", "0"},          {48, " 48", "48"},       {500, " 500", "500"},
      {-7, "-7", "-7"},        {1, " 1", "1"},          {-1, "-1", "-1"},
      {32767, " 32767", "32767"}, {-32768, "-32768", "-32768"}, {1000, " 1000", "1000"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(numberText(c.n), c.numberText) << c.n;
    EXPECT_EQ(plainNumberText(c.n), c.plainText) << c.n;
  }
}

struct RansuCase {
  Number n;
  double r;
  Number expected;
};

// A wrong formula (truncation instead of floor, single precision, n + 1 at r near 1, no
// special 1 for a negative n at r = 0) shows at the ends of the draw range.
TEST(Ransu, EndsOfTheDrawForEverySignOfN) {
  const RansuCase cases[] = {
      // n > 0: 1 at r = 0, n just below 1, never n + 1.
      {1, 0.0, 1}, {1, kAlmostOne, 1}, {2, 0.0, 1}, {2, kAlmostOne, 2}, {2, 0.5, 2},
      {20, 0.0, 1}, {20, kAlmostOne, 20}, {20, 0.05, 2},
      {32767, 0.0, 1}, {32767, kAlmostOne, 32767},
      // n r just below a whole number: a single-precision product would round up to it.
      {32767, 32769.0 / 16777216.0, 64}, {20, 7549747.0 / 16777216.0, 9},
      // n = 0: always 1.
      {0, 0.0, 1}, {0, 0.5, 1}, {0, kAlmostOne, 1},
      // n < 0: 1 only at r exactly 0; otherwise n + 1 to 0, floored (not truncated).
      {-1, 0.0, 1}, {-1, kAlmostOne, 0}, {-1, 0.5, 0},
      {-2, 0.0, 1}, {-2, kAlmostOne, -1}, {-2, 0.5, 0}, {-2, 0.75, -1},
      {-15, 0.0, 1}, {-15, kAlmostOne, -14}, {-15, 0.5, -7}, {-15, 1.0 / 16777216.0, 0},
      {-32767, 0.0, 1}, {-32767, kAlmostOne, -32766},
      {-32768, 0.0, 1}, {-32768, kAlmostOne, -32767},
  };
  for (const RansuCase& c : cases) {
    ScriptedRandom random{c.r};
    EXPECT_EQ(ransu(c.n, random), c.expected) << "n=" << c.n << " r=" << c.r;
  }
}

// ransu must re-seed before its draw, not after and not skip it.
TEST(Ransu, ReseedsBeforeItsOneDraw) {
  Journal j;
  j.random.push(0.5);
  ransu(20, j.random);
  EXPECT_EQ(j.screen.ops, std::vector<std::string>{"ransu"});
  EXPECT_EQ(j.random.reseeds, 1);
  EXPECT_EQ(j.random.drawn, 1);
}

// The funds amount is applied as it stands; the other four are drawn b, c, d, e in order.
TEST(Parachange, FundsUnchangedAndDrawsInOrder) {
  Module1 s = idol(100, 10, 10, 10, 10, 3, 5);
  Journal j;
  for (double r : {0.15, 0.25, 0.35, 0.46}) j.random.push(r);
  parachange(s, j.random, 7, 10, 20, 30, 40);
  EXPECT_EQ(s.sikin, 107);
  EXPECT_EQ(s.miryoku, 10 + 2);       // floor(10 * 0.15 + 1)
  EXPECT_EQ(s.tairyoku, 10 + 6);      // floor(20 * 0.25 + 1)
  EXPECT_EQ(s.kasyouryoku, 10 + 11);  // floor(30 * 0.35 + 1)
  EXPECT_EQ(s.kakusi, 10 + 19);       // floor(40 * 0.46 + 1)
  EXPECT_EQ(s.hirou, 3);
  EXPECT_EQ(j.screen.ops, (std::vector<std::string>{"ransu", "ransu", "ransu", "ransu"}));
}

// A zero row still adds 1 to each drawn attribute and clamps nothing.
TEST(Parachange, ZeroRowAddsOneToFourAttributes) {
  Module1 s = idol(-3, -1, 0, 5, 7, 0, 0);
  ScriptedRandom random{0.0, 0.3, 0.6, kAlmostOne};
  parachange(s, random, 0, 0, 0, 0, 0);
  EXPECT_EQ(s.sikin, -3);
  EXPECT_EQ(s.miryoku, 0);
  EXPECT_EQ(s.tairyoku, 1);
  EXPECT_EQ(s.kasyouryoku, 6);
  EXPECT_EQ(s.kakusi, 8);
}

// The clamp covers all five attributes, shows four, and leaves the fatigue alone.
TEST(Kazuhyouji, ClampsFiveShowsFourLeavesFatigue) {
  Module1 s = idol(500, -2, -4, 7, -1, -3, 9);
  RecordingScreen screen;
  kazuhyouji(s, screen);
  EXPECT_EQ(s.sikin, 500);
  EXPECT_EQ(s.miryoku, 0);
  EXPECT_EQ(s.tairyoku, 0);
  EXPECT_EQ(s.kasyouryoku, 7);
  EXPECT_EQ(s.kakusi, 0);
  EXPECT_EQ(s.hirou, -3);
  EXPECT_EQ(s.syuu, 9);
  EXPECT_EQ(screen.ops, std::vector<std::string>{"attributes  500| 0| 0| 7"});
}

// Funds and the hidden attribute are fixed; three separate draws, each re-seeded; the rest untouched.
TEST(NewGame, FixedFundsAndHiddenThreeSeparateDraws) {
  Module1 s;
  s.hirou = 3;
  s.syuu = 2;
  s.nama = "花子";
  Journal j;
  for (double r : {0.0, 0.5, kAlmostOne}) j.random.push(r);
  newGame(s, j.random);
  EXPECT_EQ(s.sikin, 500);
  EXPECT_EQ(s.miryoku, 1);
  EXPECT_EQ(s.tairyoku, 11);
  EXPECT_EQ(s.kasyouryoku, 20);
  EXPECT_EQ(s.kakusi, 100);
  EXPECT_EQ(s.hirou, 3);
  EXPECT_EQ(s.syuu, 2);
  EXPECT_EQ(s.nama, "花子");
  EXPECT_EQ(j.screen.ops, (std::vector<std::string>{"ransu", "ransu", "ransu"}));
}

struct OverflowCase {
  Number start;
  int delta;
  bool throws;
};

// 16-bit results must neither wrap nor be undefined: out of range is a typed error.
TEST(Checked, OutOfRangeThrowsAndLeavesTheTarget) {
  const OverflowCase cases[] = {
      {32767, 1, true},    {32767, 0, false},   {32766, 1, false},  {-32768, -1, true},
      {-32767, -1, false}, {0, 32767, false},   {0, -32768, false}, {0, 32768, true},
      {-1, -32768, true},  {32767, -65535, false}, {32767, -65536, true},
  };
  for (const OverflowCase& c : cases) {
    Number value = c.start;
    if (c.throws) {
      EXPECT_THROW(addTo(value, c.delta), OverflowError) << c.start << " + " << c.delta;
      EXPECT_EQ(value, c.start);
    } else {
      addTo(value, c.delta);
      EXPECT_EQ(value, c.start + c.delta);
    }
  }
  EXPECT_THROW(checkedAdd(32767, 1), OverflowError);
  EXPECT_THROW(checkedSub(-32768, 1), OverflowError);
  EXPECT_EQ(checkedSub(-32767, 1), -32768);
  EXPECT_THROW(checkedNumber(40000), std::overflow_error);
}

// The rules' own state changes go through the check too.
TEST(Checked, RulesRaiseTheOverflowError) {
  {
    Module1 s = idol(32767, 0, 0, 0, 0, 0, 0);
    ScriptedRandom random{0.0, 0.0, 0.0, 0.0};
    EXPECT_THROW(parachange(s, random, 1, 0, 0, 0, 0), OverflowError);
  }
  {
    Module1 s = idol(0, 32767, 0, 0, 0, 0, 0);
    ScriptedRandom random{0.0, 0.0, 0.0, 0.0};
    EXPECT_THROW(parachange(s, random, 0, 0, 0, 0, 0), OverflowError);
  }
  {
    Module1 s = idol(-32768, 0, 0, 0, 0, 0, 0);
    ScriptedRandom random{0.0, 0.0, 0.0, 0.0};
    EXPECT_THROW(parachange(s, random, -1, 0, 0, 0, 0), OverflowError);
  }
}

}  // namespace
}  // namespace popuran
