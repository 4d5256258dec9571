// The year-end song contest rules.
#include "core/contest.h"

#include <array>
#include <string>

#include "core/checked.h"
#include "core/language.h"

namespace popuran {

namespace {

// Scoring ticks per button; 0 ends a row.
constexpr std::array<int, 4> kBeats[] = {
    {4, 5, 6, 8},    // Command2
    {1, 9, 11, 13},  // Command3
    {12, 0, 0, 0},   // Command4
    {1, 3, 5, 7},    // Command5
};

// TRANSLATORS: the fans' calls; {1} is the idol's given name.
std::string fanCall(const std::string& nama) { return tx("ファン「{1}～！」", {nama}); }
std::string loveCall(const std::string& nama) { return tx("ファン「アイ・Ｌ・Ｏ・Ｖ・Ｅ {1}」", {nama}); }
std::string chanCall(const std::string& nama) { return tx("ファン「{1}ちゃ～ん！」", {nama}); }

}  // namespace

int poseOf(ActionButton button) {
  switch (button) {
    case ActionButton::Command2: return 3;
    case ActionButton::Command3: return 4;
    case ActionButton::Command4: return 2;
    case ActionButton::Command5: return 1;
  }
  return 1;
}

bool onBeat(ActionButton button, int hyousi) {
  if (hyousi < 1) return false;
  for (int beat : kBeats[static_cast<int>(button)]) {
    if (beat == hyousi) return true;
  }
  return false;
}

int Contest::press(Module1& s, ActionButton button) {
  addTo(s.tokuten, -kPressCost);
  if (onBeat(button, hyousi_) && !atari_) {
    addTo(s.tokuten, kHitBonus);
    atari_ = true;
  }
  return poseOf(button);
}

TickShow Contest::tick(const Module1& s) {
  atari_ = false;
  TickShow show;
  show.info = fanCall(s.nama);
  addTo(hyousi_, 1);
  switch (hyousi_) {
    case 1: show.info = loveCall(s.nama); break;
    case 2: show.info = tx("ファン「がんばれ～ {1}～」", {s.nama}); break;
    case 3: show.info = chanCall(s.nama); break;
    case 4: show.info = loveCall(s.nama); break;
    case 9: show.info = chanCall(s.nama); break;
    default: break;
  }
  if (hyousi_ >= 1 && hyousi_ <= 10) {
    show.lyricLine = hyousi_;
  } else if (hyousi_ == 11) {
    show.lyricLine = 9;  // the refrain again
  } else if (hyousi_ == 12) {
    show.lyricLine = 11;
  }
  show.end = hyousi_ >= kContestTicks;
  return show;
}

std::string briefingText(const Module1& s) {
  // TRANSLATORS: {1} is the idol's given name, {2} a line break.
  return tx("マネージャー「{1}ちゃん！。いよいよ年末の歌唱大賞がはじまるよ。"
            "歌のタイミングに合わせてアクションボタンを押すんだよ」{2}{2}{1}「はいっ、がんばります」",
            {s.nama, s.kaigyou});
}

std::string startText(const Module1& s) {
  // TRANSLATORS: {1} is the idol's given name.
  return tx("司会「{1}ちゃん！。それでは歌ってもらいましょう。曲は夢見る少女なの♪いつまでも」", {s.nama});
}

Number finalScore(Number miryoku, Number tokuten, Number kasyouryoku, Number hirou) {
  // Twice the exact sum, so the halves stay whole numbers.
  const long twice = long{miryoku} + 2 * long{tokuten} + long{kasyouryoku};
  long score = twice / 2;  // toward zero
  if (twice % 2 != 0) {
    // Exactly half way between floor and floor + 1: take the even one.
    const long below = twice < 0 ? score - 1 : score;
    score = below % 2 == 0 ? below : below + 1;
  }
  const Number rounded = checkedNumber(score, "final score");
  if (hirou <= 0) return rounded;
  return checkedNumber(long{rounded} - 3 * long{hirou}, "final score");
}

void settleScore(Module1& s) { s.tokuten = finalScore(s.miryoku, s.tokuten, s.kasyouryoku, s.hirou); }

}  // namespace popuran
