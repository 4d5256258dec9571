// The weekly commands' guards, state changes, messages, step order and draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fakes/journal.h"
#include "core/rules.h"

namespace popuran {
namespace {

using testing::describe;
using testing::idol;
using testing::Journal;
using testing::kAlmostOne;
using testing::pick;
using testing::RecordingScreen;

using Command = void (*)(Module1&, RandomSource&, Screen&);
using Ops = std::vector<std::string>;

void run(Command command, Module1& s, Journal& j, const std::vector<double>& draws) {
  for (double r : draws) j.random.push(r);
  command(s, j.random, j.screen);
}

// The message builders write exactly their pieces, no more.
TEST(MessageBuilders, ExactPieces) {
  RecordingScreen screen;
  updraw(screen, Koumoku::Miryoku, " 14");
  textdraw(screen, "休みました。");
  nottext(screen, Koumoku::Sikin);
  EXPECT_EQ(screen.ops, (Ops{"message 魅力が 14になりましたよ。", "message 休みました。",
                             "message 資金が足りません。"}));
}

struct CommandCase {
  const char* fault;  // what a wrong implementation would get wrong here
  Command command;
  Module1 before;
  std::vector<double> draws;
  Module1 after;
  Ops ops;
};

// One row per command: the whole state after, and draws and screen steps in their order.
TEST(WeeklyCommands, StateMessageAndOrder) {
  const CommandCase cases[] = {
      {"BEI: income drawn on the old charm first, then singing; stamina -10 then +1, two-line message",
       BEI, idol(100, 7, 10, 5, 20, 0, 10),
       {kAlmostOne, 0.0, pick(-2, -1), 0.3, pick(2, 2), pick(-15, -14)},
       idol(108, 6, 1, 7, 6, 1, 11),
       {"ransu", "ransu", "ransu", "ransu", "ransu", "ransu", "picture C2 1", "attributes  108| 6| 1| 7",
        "message 営業は大成功です。\r\n資金が 108になりましたよ。", "calendar  3| 3"}},
      {"BEI: charm and singing 0 earn exactly 2; clamp before the message",
       BEI, idol(0, 0, 10, 0, 0, 0, 0),
       {0.9, 0.9, kAlmostOne, 0.0, 0.0, kAlmostOne},
       idol(2, 0, 1, 1, 0, 1, 1),
       {"ransu", "ransu", "ransu", "ransu", "ransu", "ransu", "picture C2 1", "attributes  2| 0| 1| 1",
        "message 営業は大成功です。\r\n資金が 2になりましたよ。", "calendar  1| 1"}},
      {"BKA: row -20 -2 -10 10 -15, roll between picture and clamp, roll 5 adds 1",
       BKA, idol(20, 1, 5, 3, 10, 2, 3),
       {pick(-2, -1), pick(-10, -9), pick(10, 10), pick(-15, 0), 0.5},
       idol(0, 0, 0, 13, 10, 3, 4),
       {"ransu", "ransu", "ransu", "ransu", "picture C1 3", "draw", "attributes  0| 0| 0| 13",
        "message 歌唱力が 13になりましたよ。", "calendar  1| 4"}},
      {"BKA: the message shows the singing power after the clamp",
       BKA, idol(50, 5, 5, -5, 5, 0, 8),
       {pick(-2, 0), pick(-10, 0), pick(10, 1), pick(-15, 0), 0.0},
       idol(30, 5, 5, 0, 5, 0, 9),
       {"ransu", "ransu", "ransu", "ransu", "picture C1 3", "draw", "attributes  30| 5| 5| 0",
        "message 歌唱力が 0になりましたよ。", "calendar  3| 1"}},
      {"BSU: 15 in the pre-step and 15 in the row, clamp to 0, roll after the calendar",
       BSU, idol(15, 4, 0, 2, 1, 0, 20),
       {pick(10, 10), pick(-2, -1), 0.5, pick(-3, -2), 0.95},
       idol(0, 14, 0, 3, 0, -1, 21),
       {"ransu", "ransu", "ransu", "ransu", "picture C1 2", "attributes  0| 14| 0| 3",
        "message 魅力が 14になりましたよ。", "calendar  6| 1", "draw"}},
      {"BYA: no guard with funds and stamina 0, fixed text, roll after the calendar",
       BYA, idol(0, 3, 0, 2, 0, 1, 39),
       {pick(-5, -4), pick(15, 15), pick(-5, 0), pick(10, 1), 0.65},
       idol(0, 0, 15, 2, 1, 0, 40),
       {"ransu", "ransu", "ransu", "ransu", "picture C1 1", "attributes  0| 0| 15| 2",
        "message 休みました。体力などが回復しました。", "calendar  10| 4", "draw"}},
      {"BTA: row -5 2 10 0 -10, singing +1, roll after the calendar",
       BTA, idol(5, 0, 3, 9, 5, 4, 46),
       {pick(2, 2), pick(10, 7), 0.5, pick(-10, -9), 0.75},
       idol(0, 2, 10, 10, 0, 5, 47),
       {"ransu", "ransu", "ransu", "ransu", "picture C1 4", "attributes  0| 2| 10| 10",
        "message 体力が 10になりましたよ。", "calendar  12| 3", "draw"}},
  };
  for (const CommandCase& c : cases) {
    Module1 s = c.before;
    Journal j;
    run(c.command, s, j, c.draws);
    EXPECT_EQ(describe(s), describe(c.after)) << c.fault;
    EXPECT_EQ(j.screen.ops, c.ops) << c.fault;
    EXPECT_EQ(j.random.left(), 0u) << c.fault;
    EXPECT_EQ(j.screen.handOffs, 0) << c.fault;
  }
}

struct GuardCase {
  const char* name;
  Command command;
  Module1 refused;
  Module1 accepted;
  const char* message;
};

// A failing guard writes its message and nothing else: no draw, no state, no week, no
// hand-off even in the last week; one unit more passes and spends a week.
TEST(WeeklyCommands, GuardBoundaries) {
  const GuardCase cases[] = {
      {"BEI stamina", BEI, idol(500, 5, 9, 5, 5, 0, 7), idol(500, 5, 10, 5, 5, 0, 7), "体力が足りません。"},
      {"BKA funds", BKA, idol(19, 5, 50, 5, 5, 0, 7), idol(20, 5, 50, 5, 5, 0, 7), "資金が足りません。"},
      {"BSU funds", BSU, idol(14, 5, 50, 5, 5, 0, 7), idol(15, 5, 50, 5, 5, 0, 7), "資金が足りません。"},
      {"BTA funds", BTA, idol(4, 5, 50, 5, 5, 0, 7), idol(5, 5, 50, 5, 5, 0, 7), "資金が足りません。"},
  };
  for (const GuardCase& c : cases) {
    for (Number syuu : {Number{7}, Number{48}}) {
      Module1 s = c.refused;
      s.syuu = syuu;
      const Module1 before = s;
      Journal j;
      run(c.command, s, j, {});
      EXPECT_EQ(describe(s), describe(before)) << c.name;
      EXPECT_EQ(j.screen.ops, Ops{std::string("message ") + c.message}) << c.name;
      EXPECT_EQ(j.screen.handOffs, 0) << c.name;
    }
    Module1 s = c.accepted;
    Journal j;
    run(c.command, s, j, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
    EXPECT_EQ(s.syuu, 8) << c.name;
    EXPECT_NE(j.screen.ops.back(), std::string("message ") + c.message) << c.name;
  }
}

struct FundsCase {
  Number before;
  Number after;
};

// BSU takes 30 while asking for 15; the clamp absorbs what is lacking.
TEST(WeeklyCommands, BeautySalonTakesThirty) {
  const FundsCase cases[] = {{15, 0}, {29, 0}, {30, 0}, {31, 1}, {100, 70}};
  for (const FundsCase& c : cases) {
    Module1 s = idol(c.before, 5, 5, 5, 5, 0, 1);
    Journal j;
    run(BSU, s, j, {0.5, 0.5, 0.5, 0.5, 0.0});
    EXPECT_EQ(s.sikin, c.after) << c.before;
    EXPECT_EQ(s.kasyouryoku, 6) << c.before;
  }
}

struct RollCase {
  const char* name;
  Command command;
  int firstChangingDigit;  // d = floor(10 r) from here to 9 changes hirou
  int change;
};

// Each roll has its own threshold and sign, is drawn without a re-seed and is the last draw.
TEST(WeeklyCommands, FatigueRollThresholds) {
  const RollCase cases[] = {
      {"BKA", BKA, 5, +1}, {"BSU", BSU, 9, -1}, {"BYA", BYA, 6, -1}, {"BTA", BTA, 7, +1}};
  for (const RollCase& c : cases) {
    for (int d = 0; d <= 10; ++d) {
      // d = 10 stands for the largest draw below 1, which still gives digit 9.
      const double r = d == 10 ? kAlmostOne : (d + 0.5) / 10.0;
      const int digit = d == 10 ? 9 : d;
      Module1 s = idol(100, 5, 50, 5, 5, 2, 1);
      Journal j;
      run(c.command, s, j, {0.5, 0.5, 0.5, 0.5, r});
      EXPECT_EQ(s.hirou, 2 + (digit >= c.firstChangingDigit ? c.change : 0)) << c.name << " d=" << digit;
      EXPECT_EQ(j.random.reseeds, 4) << c.name;
      EXPECT_EQ(j.random.left(), 0u) << c.name;
    }
    Module1 s = idol(100, 5, 50, 5, 5, 2, 1);
    Journal j;
    run(c.command, s, j, {0.5, 0.5, 0.5, 0.5, 0.0});
    EXPECT_EQ(s.hirou, 2) << c.name << " r=0";
  }
}

// BEI adds 1 to the fatigue every time and takes no seventh draw for a roll.
TEST(WeeklyCommands, SalesAlwaysTiresWithoutARoll) {
  Module1 s = idol(100, 5, 50, 5, 5, -2, 1);
  Journal j;
  run(BEI, s, j, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  EXPECT_EQ(s.hirou, -1);
  EXPECT_EQ(j.random.left(), 1u);
  EXPECT_EQ(j.random.reseeds, 6);
}

struct LastWeekCase {
  const char* name;
  Command command;
  Module1 before;
  Number hirouAfter;
  Ops tail;  // the journal from the picture on
};

// In the last week the command has its full effect, hands off once, writes nothing to the
// main window afterwards, and BSU, BYA and BTA still make a roll that counts.
TEST(WeeklyCommands, LastWeekHandsOffOnceAndLateRollsCount) {
  const LastWeekCase cases[] = {
      {"BEI", BEI, idol(100, 5, 50, 5, 5, 3, 48), 4,
       {"picture C2 1", "attributes  106| 5| 41| 7", "message 営業は大成功です。\r\n資金が 106になりましたよ。",
        "contest"}},
      {"BKA", BKA, idol(100, 5, 50, 5, 5, 3, 48), 4,
       {"picture C1 3", "draw", "attributes  80| 5| 46| 11", "message 歌唱力が 11になりましたよ。", "contest"}},
      {"BSU", BSU, idol(100, 5, 50, 5, 5, 3, 48), 2,
       {"picture C1 2", "attributes  70| 11| 50| 6", "message 魅力が 11になりましたよ。", "contest", "draw"}},
      {"BYA", BYA, idol(100, 5, 50, 5, 5, 3, 48), 2,
       {"picture C1 1", "attributes  100| 3| 58| 3", "message 休みました。体力などが回復しました。", "contest",
        "draw"}},
      {"BTA", BTA, idol(100, 5, 50, 5, 5, 3, 48), 4,
       {"picture C1 4", "attributes  95| 7| 56| 6", "message 体力が 56になりましたよ。", "contest", "draw"}},
  };
  for (const LastWeekCase& c : cases) {
    Module1 s = c.before;
    Journal j;
    // Every ransu draw 0.5; a roll of kAlmostOne (digit 9) changes hirou for every command.
    const bool sales = c.command == BEI;
    std::vector<double> draws(sales ? 6 : 4, 0.5);
    if (!sales) draws.push_back(kAlmostOne);
    run(c.command, s, j, draws);
    EXPECT_EQ(j.screen.handOffs, 1) << c.name;
    EXPECT_EQ(s.syuu, 0) << c.name;
    EXPECT_EQ(s.hirou, c.hirouAfter) << c.name;
    const Ops& ops = j.screen.ops;
    ASSERT_GE(ops.size(), c.tail.size()) << c.name;
    EXPECT_EQ(Ops(ops.end() - static_cast<std::ptrdiff_t>(c.tail.size()), ops.end()), c.tail) << c.name;
  }
}

struct ConditionCase {
  Number hirou;
  Ops ops;
};

// Three branches at the right limits, each with its own order of picture, voice and message.
TEST(ConditionCheck, ThreeBranches) {
  const Ops downcast = {"picture C2 2", "message 山田  花子は元気がありません。", "voice mouyametai.wav"};
  const Ops tired = {"picture C2 3", "voice tukaretawa.wav", "message 山田  花子は少し疲れてるみたいです。"};
  const Ops cheerful = {"picture C2 4", "voice ohayou.wav", "message 山田  花子は元気そうです。"};
  const ConditionCase cases[] = {{32767, downcast}, {6, downcast}, {5, downcast}, {4, tired},
                                 {3, tired},        {2, cheerful},  {0, cheerful}, {-1, cheerful},
                                 {-32768, cheerful}};
  for (const ConditionCase& c : cases) {
    const Module1 s = idol(0, 1, 2, 3, 4, c.hirou, 48);
    RecordingScreen screen;
    BIME(s, screen);
    EXPECT_EQ(screen.ops, c.ops) << c.hirou;
    EXPECT_EQ(screen.handOffs, 0);
  }
}

// The condition check spends no week and changes nothing, however often it runs.
TEST(ConditionCheck, ChangesNothing) {
  Module1 s = idol(10, 1, 2, 3, 4, 3, 17);
  const Module1 before = s;
  RecordingScreen screen;
  for (int i = 0; i < 3; ++i) BIME(s, screen);
  EXPECT_EQ(describe(s), describe(before));
  EXPECT_EQ(screen.ops.size(), 9u);
}

}  // namespace
}  // namespace popuran
