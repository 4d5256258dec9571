// The message builders and the six commands of the main window's buttons.
// Each command's steps run in the game's fixed order; the tests pin that order down.
#include <cmath>

#include "core/checked.h"
#include "core/rules.h"

namespace popuran {

namespace {

constexpr const char* kFunds = "資金";
constexpr const char* kStamina = "体力";

// Draws without re-seeding; changes hirou by change when floor(10 r) exceeds threshold.
void fatigueRoll(Module1& s, RandomSource& random, int threshold, int change) {
  const double d = std::floor(10.0 * random.draw());
  if (d > threshold) addTo(s.hirou, change);
}

}  // namespace

void updraw(Screen& screen, const std::string& koumoku, const std::string& kazu) {
  screen.setMessage(koumoku + "が" + kazu + "になりましたよ。");
}

void textdraw(Screen& screen, const std::string& bun) { screen.setMessage(bun); }

void nottext(Screen& screen, const std::string& koumoku) {
  screen.setMessage(koumoku + "が足りません。");
}

void BEI(Module1& s, RandomSource& random, Screen& screen) {
  if (s.tairyoku < 10) {
    nottext(screen, kStamina);
    return;
  }
  // Both income draws use the values from before this week's changes.
  const Number fromCharm = ransu(s.miryoku, random);
  const Number fromSinging = ransu(s.kasyouryoku, random);
  addTo(s.sikin, fromCharm);
  addTo(s.sikin, fromSinging);
  addTo(s.tairyoku, -10);
  parachange(s, random, 0, -2, 0, 2, -15);
  screen.showPicture(Sheet::C2, 1);
  kazuhyouji(s, screen);
  addTo(s.hirou, 1);
  updraw(screen, "営業は大成功です。" + s.kaigyou + kFunds, numberText(s.sikin));
  jikanhyouji(s, screen);
}

void BKA(Module1& s, RandomSource& random, Screen& screen) {
  if (s.sikin < 20) {
    nottext(screen, kFunds);
    return;
  }
  parachange(s, random, -20, -2, -10, 10, -15);
  screen.showPicture(Sheet::C1, 3);
  fatigueRoll(s, random, 4, +1);
  kazuhyouji(s, screen);
  updraw(screen, "歌唱力", numberText(s.kasyouryoku));
  jikanhyouji(s, screen);
}

void BSU(Module1& s, RandomSource& random, Screen& screen) {
  if (s.sikin < 15) {
    nottext(screen, kFunds);
    return;
  }
  addTo(s.sikin, -15);
  parachange(s, random, -15, 10, -2, 0, -3);
  screen.showPicture(Sheet::C1, 2);
  kazuhyouji(s, screen);
  updraw(screen, "魅力", numberText(s.miryoku));
  jikanhyouji(s, screen);
  // Also after the last week's hand-off: it touches only the state, which the contest reads.
  fatigueRoll(s, random, 8, -1);
}

void BYA(Module1& s, RandomSource& random, Screen& screen) {
  parachange(s, random, 0, -5, 15, -5, 10);
  screen.showPicture(Sheet::C1, 1);
  kazuhyouji(s, screen);
  textdraw(screen, "休みました。体力などが回復しました。");
  jikanhyouji(s, screen);
  fatigueRoll(s, random, 5, -1);
}

void BTA(Module1& s, RandomSource& random, Screen& screen) {
  if (s.sikin < 5) {
    nottext(screen, kFunds);
    return;
  }
  parachange(s, random, -5, 2, 10, 0, -10);
  screen.showPicture(Sheet::C1, 4);
  kazuhyouji(s, screen);
  updraw(screen, kStamina, numberText(s.tairyoku));
  jikanhyouji(s, screen);
  fatigueRoll(s, random, 6, +1);
}

void BIME(const Module1& s, Screen& screen) {
  if (s.hirou >= 5) {
    screen.showPicture(Sheet::C2, 2);
    screen.setMessage(s.namae + "は元気がありません。");
    screen.playVoice(Clip::mouyametai);
  } else if (s.hirou >= 3) {
    screen.showPicture(Sheet::C2, 3);
    screen.playVoice(Clip::tukaretawa);
    screen.setMessage(s.namae + "は少し疲れてるみたいです。");
  } else {
    screen.showPicture(Sheet::C2, 4);
    screen.playVoice(Clip::ohayou);
    screen.setMessage(s.namae + "は元気そうです。");
  }
}

}  // namespace popuran
