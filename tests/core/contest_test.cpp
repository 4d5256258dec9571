// Contest rules: the beat table, the shared hit flag, the tick schedule, the final score.
#include <gtest/gtest.h>

#include <set>

#include "core/contest.h"
#include "core/lyrics.h"
#include "core/rules.h"

namespace popuran {
namespace {

constexpr ActionButton kButtons[] = {ActionButton::Command2, ActionButton::Command3,
                                     ActionButton::Command4, ActionButton::Command5};

Module1 idol() {
  Module1 s;
  s.nama = "ドル子";
  s.kaigyou = kCrLf;
  return s;
}

// A button scoring in a tick outside its row of the beat table, or missing one of its own.
TEST(BeatTable, EveryButtonInEveryTick) {
  const std::set<int> beats[] = {{4, 5, 6, 8}, {1, 9, 11, 13}, {12}, {1, 3, 5, 7}};
  for (int b = 0; b < 4; ++b) {
    for (int tick = -1; tick <= 15; ++tick) {
      EXPECT_EQ(onBeat(kButtons[b], tick), beats[b].count(tick) == 1) << "button " << b << " tick " << tick;
    }
  }
}

// A button showing another button's pose.
TEST(BeatTable, PosesFollowButtonPlaces) {
  EXPECT_EQ(poseOf(ActionButton::Command2), 3);
  EXPECT_EQ(poseOf(ActionButton::Command3), 4);
  EXPECT_EQ(poseOf(ActionButton::Command4), 2);
  EXPECT_EQ(poseOf(ActionButton::Command5), 1);
}

struct Press {
  int ticksBefore;  // ticks fired before the presses
  std::vector<ActionButton> presses;
  int tokuten;
};

// Wrong scoring of a press sequence: before Start, in ticks without beat, and after a tick's hit.
TEST(ContestPress, ScoresOncePerTick) {
  using B = ActionButton;
  const Press cases[] = {
      {0, {B::Command3, B::Command5}, -4},               // before tick 1 nothing scores
      {1, {B::Command3}, 13},                            // tick 1 hit
      {1, {B::Command3, B::Command5}, 11},               // shared flag: the second beat button only pays
      {1, {B::Command5, B::Command3}, 11},
      {5, {B::Command2, B::Command5}, 11},               // tick 5 likewise
      {5, {B::Command5, B::Command5, B::Command2}, 9},   // every press after the hit costs 2
      {2, {B::Command2, B::Command3, B::Command4, B::Command5}, -8},
      {10, {B::Command2, B::Command3, B::Command4, B::Command5}, -8},
      {13, {B::Command3}, 13},
      {12, {B::Command2, B::Command4}, 11},              // a miss does not block the hit
  };
  for (const Press& c : cases) {
    Module1 s = idol();
    Contest contest;
    for (int t = 0; t < c.ticksBefore; ++t) contest.tick(s);
    for (ActionButton b : c.presses) contest.press(s, b);
    EXPECT_EQ(s.tokuten, c.tokuten) << "after tick " << c.ticksBefore;
  }
}

// The flag not cleared by the next tick.
TEST(ContestPress, TickClearsTheHit) {
  Module1 s = idol();
  Contest contest;
  contest.tick(s);
  contest.press(s, ActionButton::Command3);
  EXPECT_TRUE(contest.atari());
  contest.tick(s);
  contest.tick(s);
  EXPECT_FALSE(contest.atari());
  contest.press(s, ActionButton::Command5);  // tick 3
  EXPECT_EQ(s.tokuten, 26);
}

// Perfect play not adding up to 143, or no play not staying at 0.
TEST(ContestPress, PerfectAndSilentPlay) {
  const ActionButton perfect[] = {
      ActionButton::Command3, ActionButton::Command2, ActionButton::Command5, ActionButton::Command2,
      ActionButton::Command5, ActionButton::Command2, ActionButton::Command5, ActionButton::Command2,
      ActionButton::Command3, ActionButton::Command2, ActionButton::Command3, ActionButton::Command4,
      ActionButton::Command3};
  Module1 s = idol();
  Contest contest;
  for (int tick = 1; tick <= 13; ++tick) {
    contest.tick(s);
    if (tick == 2 || tick == 10) continue;
    contest.press(s, perfect[tick - 1]);
  }
  EXPECT_EQ(s.tokuten, 143);

  Module1 silent = idol();
  Contest idle;
  for (int tick = 1; tick <= 14; ++tick) idle.tick(silent);
  EXPECT_EQ(silent.tokuten, 0);
}

// The score wrapping around instead of failing.
TEST(ContestPress, NeverWraps) {
  Module1 s = idol();
  s.tokuten = -32767;
  Contest contest;
  EXPECT_THROW(contest.press(s, ActionButton::Command2), OverflowError);
}

// A wrong lyric line or fan call in a tick, or the end on the wrong tick.
TEST(ContestTick, Schedule) {
  const std::string love = "ファン「アイ・Ｌ・Ｏ・Ｖ・Ｅ ドル子」";
  const std::string chan = "ファン「ドル子ちゃ～ん！」";
  const std::string fan = "ファン「ドル子～！」";
  struct Row {
    std::optional<int> line;
    std::string info;
  };
  const Row rows[] = {
      {1, love}, {2, "ファン「がんばれ～ ドル子～」"}, {3, chan}, {4, love}, {5, fan}, {6, fan}, {7, fan},
      {8, fan},  {9, chan}, {10, fan}, {9, fan}, {11, fan}, {std::nullopt, fan},
  };
  Module1 s = idol();
  Contest contest;
  for (int tick = 1; tick <= 13; ++tick) {
    const TickShow show = contest.tick(s);
    EXPECT_EQ(contest.hyousi(), tick);
    EXPECT_EQ(show.lyricLine, rows[tick - 1].line) << "tick " << tick;
    EXPECT_EQ(show.info, rows[tick - 1].info) << "tick " << tick;
    EXPECT_FALSE(show.end) << "tick " << tick;
  }
  EXPECT_TRUE(contest.tick(s).end);
}

// The refrain line not being the song title with its drawn-out vowel.
TEST(ContestTick, RefrainIsTheTitle) {
  EXPECT_EQ(kSongTitle, "夢見る少女なの♪いつまでも");
  EXPECT_EQ(std::string(kLyricLines[8]), std::string(kSongTitle) + "～");
}

// Dialogue not written character for character.
TEST(ContestText, Dialogue) {
  const Module1 s = idol();
  EXPECT_EQ(briefingText(s),
            "マネージャー「ドル子ちゃん！。いよいよ年末の歌唱大賞がはじまるよ。歌のタイミングに合わせてアクションボタンを押すんだよ」\r\n\r\nドル子「はいっ、がんばります」");
  EXPECT_EQ(startText(s), "司会「ドル子ちゃん！。それでは歌ってもらいましょう。曲は夢見る少女なの♪いつまでも」");
}

struct Final {
  int miryoku, tokuten, kasyouryoku, hirou, expected;
};

// Halves truncated or rounded away from zero, or fatigue of 0 or below taken off.
TEST(FinalScore, RoundsHalfToEvenThenFatigue) {
  const Final cases[] = {
      {45, 50, 30, 0, 88},   // 87.5
      {47, 50, 30, 0, 88},   // 88.5
      {45, 50, 30, 4, 76},
      {45, 50, 30, -3, 88},
      {0, -3, 1, 0, -2},     // -2.5
      {0, -4, 1, 0, -4},     // -3.5
      {1, 0, 0, 0, 0},       // 0.5
      {3, 0, 0, 0, 2},       // 1.5
      {0, 143, 0, 1, 140},
  };
  for (const Final& c : cases) {
    EXPECT_EQ(finalScore(c.miryoku, c.tokuten, c.kasyouryoku, c.hirou), c.expected)
        << c.miryoku << " " << c.tokuten << " " << c.kasyouryoku << " " << c.hirou;
  }
}

// A final score silently wrapping past the 16-bit range.
TEST(FinalScore, OutOfRangeFails) {
  EXPECT_THROW(finalScore(32767, 32767, 32767, 0), OverflowError);
  EXPECT_THROW(finalScore(0, -32768, 0, 1), OverflowError);
  EXPECT_EQ(finalScore(32767, 16383, 0, 0), 32766);  // 32766.5 rounds to even
}

}  // namespace
}  // namespace popuran
