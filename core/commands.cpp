// The message builders and the six commands of the main window's buttons.
// Each command's steps run in the game's fixed order; the tests pin that order down.
#include <cmath>

#include "core/checked.h"
#include "core/language.h"
#include "core/rules.h"

namespace popuran {

namespace {

// Draws without re-seeding; changes hirou by change when floor(10 r) exceeds threshold.
void fatigueRoll(Module1& s, RandomSource& random, int threshold, int change) {
  const double d = std::floor(10.0 * random.draw());
  if (d > threshold) addTo(s.hirou, change);
}

}  // namespace

void updraw(Screen& screen, Koumoku koumoku, const std::string& kazu) {
  // TRANSLATORS: {1} is the new value with a leading blank (" 14").
  constexpr std::string_view kNewValue[] = {N_("資金が{1}になりましたよ。"), N_("魅力が{1}になりましたよ。"),
                                            N_("体力が{1}になりましたよ。"), N_("歌唱力が{1}になりましたよ。")};
  screen.setMessage(tx(kNewValue[static_cast<int>(koumoku)], {kazu}));
}

void textdraw(Screen& screen, const std::string& bun) { screen.setMessage(bun); }

void nottext(Screen& screen, Koumoku koumoku) {
  constexpr std::string_view kShort[] = {N_("資金が足りません。"), N_("魅力が足りません。"), N_("体力が足りません。"),
                                         N_("歌唱力が足りません。")};
  screen.setMessage(tx(kShort[static_cast<int>(koumoku)]));
}

void BEI(Module1& s, RandomSource& random, Screen& screen) {
  if (s.tairyoku < 10) {
    nottext(screen, Koumoku::Tairyoku);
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
  // TRANSLATORS: {1} is a line break, {2} the funds with a leading blank.
  textdraw(screen, tx("営業は大成功です。{1}資金が{2}になりましたよ。", {s.kaigyou, numberText(s.sikin)}));
  jikanhyouji(s, screen);
}

void BKA(Module1& s, RandomSource& random, Screen& screen) {
  if (s.sikin < 20) {
    nottext(screen, Koumoku::Sikin);
    return;
  }
  parachange(s, random, -20, -2, -10, 10, -15);
  screen.showPicture(Sheet::C1, 3);
  fatigueRoll(s, random, 4, +1);
  kazuhyouji(s, screen);
  updraw(screen, Koumoku::Kasyouryoku, numberText(s.kasyouryoku));
  jikanhyouji(s, screen);
}

void BSU(Module1& s, RandomSource& random, Screen& screen) {
  if (s.sikin < 15) {
    nottext(screen, Koumoku::Sikin);
    return;
  }
  addTo(s.sikin, -15);
  parachange(s, random, -15, 10, -2, 0, -3);
  screen.showPicture(Sheet::C1, 2);
  kazuhyouji(s, screen);
  updraw(screen, Koumoku::Miryoku, numberText(s.miryoku));
  jikanhyouji(s, screen);
  // Also after the last week's hand-off: it touches only the state, which the contest reads.
  fatigueRoll(s, random, 8, -1);
}

void BYA(Module1& s, RandomSource& random, Screen& screen) {
  parachange(s, random, 0, -5, 15, -5, 10);
  screen.showPicture(Sheet::C1, 1);
  kazuhyouji(s, screen);
  textdraw(screen, tx("休みました。体力などが回復しました。"));
  jikanhyouji(s, screen);
  fatigueRoll(s, random, 5, -1);
}

void BTA(Module1& s, RandomSource& random, Screen& screen) {
  if (s.sikin < 5) {
    nottext(screen, Koumoku::Sikin);
    return;
  }
  parachange(s, random, -5, 2, 10, 0, -10);
  screen.showPicture(Sheet::C1, 4);
  kazuhyouji(s, screen);
  updraw(screen, Koumoku::Tairyoku, numberText(s.tairyoku));
  jikanhyouji(s, screen);
  fatigueRoll(s, random, 6, +1);
}

void BIME(const Module1& s, Screen& screen) {
  if (s.hirou >= 5) {
    screen.showPicture(Sheet::C2, 2);
    screen.setMessage(tx("{1}は元気がありません。", {s.namae}));
    screen.playVoice(Clip::mouyametai);
  } else if (s.hirou >= 3) {
    screen.showPicture(Sheet::C2, 3);
    screen.playVoice(Clip::tukaretawa);
    screen.setMessage(tx("{1}は少し疲れてるみたいです。", {s.namae}));
  } else {
    screen.showPicture(Sheet::C2, 4);
    screen.playVoice(Clip::ohayou);
    screen.setMessage(tx("{1}は元気そうです。", {s.namae}));
  }
}

}  // namespace popuran
