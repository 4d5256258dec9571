// Stand-in for the rules while their own library is empty;
// dropped from the build as soon as they land.
#include <chrono>
#include <cmath>
#include <random>

#include "clock_random.h"
#include "rules.h"

namespace popuran {

namespace {
// Turns an int into a Number, throwing OverflowError outside -32768..32767. For example, 32767 + 1
// = 32768 throws instead of being stored.
Number checked(int v) {
  if (v < -32768 || v > 32767) throw OverflowError("overflow");
  return static_cast<Number>(v);
}
// The sum goes through checked before it is assigned, so on a throw n keeps its old value.
void add(Number& n, int d) { n = checked(n + d); }
}  // namespace

// Non-negative numbers get a leading space where a negative one has its minus sign, so both take
// the same width: 5 gives " 5" and -5 gives "-5".
std::string numberText(int n) { return n >= 0 ? " " + std::to_string(n) : std::to_string(n); }
std::string plainNumberText(int n) { return std::to_string(n); }

// Since draw is in [0, 1), floor(n * r + 1) is 1..n for a positive n; n = 20 with r = 0.5 gives
// 11. A negative n gives n + 1..1: -2 gives -1, 0 or 1. Zero always gives 1.
Number ransu(Number n, RandomSource& random) {
  random.reseedFromClock();
  const double r = random.draw();
  return checked(static_cast<int>(std::floor(n * r + 1.0)));
}

// a is added exactly, while b to e each become a random amount of their own sign through ransu. A
// throw partway leaves the fields before it already changed.
void parachange(Module1& s, RandomSource& r, Number a, Number b, Number c, Number d, Number e) {
  add(s.sikin, a);
  add(s.miryoku, ransu(b, r));
  add(s.tairyoku, ransu(c, r));
  add(s.kasyouryoku, ransu(d, r));
  add(s.kakusi, ransu(e, r));
}

// kakusi is clamped to zero with the others but is not shown.
void kazuhyouji(Module1& s, Screen& screen) {
  for (Number* n : {&s.sikin, &s.miryoku, &s.tairyoku, &s.kasyouryoku, &s.kakusi})
    if (*n < 0) *n = 0;
  screen.showAttributes(numberText(s.sikin), numberText(s.miryoku), numberText(s.tairyoku),
                        numberText(s.kasyouryoku));
}

void newGame(Module1& s, RandomSource& random) {
  s.sikin = 500;
  s.miryoku = ransu(20, random);
  s.tairyoku = ransu(20, random);
  s.kasyouryoku = ransu(20, random);
  s.kakusi = 100;
}

// Past week 47 it resets syuu, calls kasyou and returns true without showing or advancing.
// Otherwise it shows the month and week, then advances: syuu = 5 shows month 2, week 2, and
// becomes 6.
bool jikanhyouji(Module1& s, Screen& screen) {
  // This is floor division, so a negative week is placed in the month before: syuu = -1 gives -1,
  // not 0.
  const int month = s.syuu / 4 - ((s.syuu % 4 != 0 && s.syuu < 0) ? 1 : 0);
  if (s.syuu > 47) {
    s.syuu = 0;
    kasyou(screen);
    return true;
  }
  screen.showCalendar(numberText(month + 1), numberText(s.syuu % 4 + 1));
  add(s.syuu, 1);
  return false;
}

void kasyou(Screen& screen) { screen.leaveForContest(); }

void updraw(Screen& screen, const std::string& k, const std::string& kazu) {
  screen.setMessage(k + "が" + kazu + "になりましたよ。");
}
void textdraw(Screen& screen, const std::string& bun) { screen.setMessage(bun); }
void nottext(Screen& screen, const std::string& k) { screen.setMessage(k + "が足りません。"); }

namespace {
// floor(10 * draw) is 0..9, so threshold 4 hits on 5..9 (half the time) and threshold 8 only on 9
// (one time in ten).
void roll(Module1& s, RandomSource& r, int threshold, int change) {
  if (static_cast<int>(std::floor(10 * r.draw())) > threshold) add(s.hirou, change);
}
}  // namespace

// Below 10 tairyoku it only shows the shortage message and changes nothing.
void BEI(Module1& s, RandomSource& r, Screen& screen) {
  if (s.tairyoku < 10) return nottext(screen, "体力");
  const Number a = ransu(s.miryoku, r);
  const Number b = ransu(s.kasyouryoku, r);
  add(s.sikin, a + b);
  add(s.tairyoku, -10);
  parachange(s, r, 0, -2, 0, 2, -15);
  screen.showPicture(Sheet::C2, 1);
  kazuhyouji(s, screen);
  add(s.hirou, 1);
  updraw(screen, "営業は大成功です。" + s.kaigyou + "資金", numberText(s.sikin));
  jikanhyouji(s, screen);
}

void BKA(Module1& s, RandomSource& r, Screen& screen) {
  if (s.sikin < 20) return nottext(screen, "資金");
  parachange(s, r, -20, -2, -10, 10, -15);
  screen.showPicture(Sheet::C1, 3);
  roll(s, r, 4, 1);
  kazuhyouji(s, screen);
  updraw(screen, "歌唱力", numberText(s.kasyouryoku));
  jikanhyouji(s, screen);
}

void BSU(Module1& s, RandomSource& r, Screen& screen) {
  if (s.sikin < 15) return nottext(screen, "資金");
  add(s.sikin, -15);
  parachange(s, r, -15, 10, -2, 0, -3);
  screen.showPicture(Sheet::C1, 2);
  kazuhyouji(s, screen);
  updraw(screen, "魅力", numberText(s.miryoku));
  jikanhyouji(s, screen);
  roll(s, r, 8, -1);
}

void BYA(Module1& s, RandomSource& r, Screen& screen) {
  parachange(s, r, 0, -5, 15, -5, 10);
  screen.showPicture(Sheet::C1, 1);
  kazuhyouji(s, screen);
  textdraw(screen, "休みました。体力などが回復しました。");
  jikanhyouji(s, screen);
  roll(s, r, 5, -1);
}

void BTA(Module1& s, RandomSource& r, Screen& screen) {
  if (s.sikin < 5) return nottext(screen, "資金");
  parachange(s, r, -5, 2, 10, 0, -10);
  screen.showPicture(Sheet::C1, 4);
  kazuhyouji(s, screen);
  updraw(screen, "体力", numberText(s.tairyoku));
  jikanhyouji(s, screen);
  roll(s, r, 6, 1);
}

// Three bands of hirou: 5 and up, 3 or 4, and below 3.
void BIME(const Module1& s, Screen& screen) {
  if (s.hirou >= 5) {
    screen.showPicture(Sheet::C2, 2);
    screen.setMessage(s.namae + "は元気がありません。");
    screen.playVoice("mouyametai.wav");
  } else if (s.hirou >= 3) {
    screen.showPicture(Sheet::C2, 3);
    screen.playVoice("tukaretawa.wav");
    screen.setMessage(s.namae + "は少し疲れてるみたいです。");
  } else {
    screen.showPicture(Sheet::C2, 4);
    screen.playVoice("ohayou.wav");
    screen.setMessage(s.namae + "は元気そうです。");
  }
}

ClockRandom::ClockRandom() = default;
// A 24-bit integer over 2^24 lies in [0, 1) and never reaches 1, which keeps ransu at most n.
double ClockRandom::draw() { return std::uniform_int_distribution<int>(0, (1 << 24) - 1)(engine_) / 16777216.0; }
void ClockRandom::reseedFromClock() {
  // XORs the engine's next output with the clock's ticks, so each reseed depends on both the
  // earlier state and the time.
  engine_.seed(engine_() ^ static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

}  // namespace popuran
