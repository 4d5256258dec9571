// Number text, the random delta, the attribute update, the clamp and the new game.
#include <cmath>

#include "core/checked.h"
#include "core/language.h"
#include "core/rules.h"

namespace popuran {

std::string numberText(int n) {
  // std::to_string already writes the minus sign; only the blank of a non-negative is ours.
  return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

std::string plainNumberText(int n) { return std::to_string(n); }

Number ransu(Number n, RandomSource& random) {
  random.reseedFromClock();
  const double r = random.draw();
  // Formed in double: with r a multiple of 2^-24 the product is exact for every 16-bit n,
  // so only the floor rounds and n * r + 1 never reaches n + 1.
  const double value = std::floor(static_cast<double>(n) * r + 1.0);
  // Checked in double first: a value out of range (or NaN) must not reach the integer cast.
  if (!(value >= static_cast<double>(kNumberMin) && value <= static_cast<double>(kNumberMax))) {
    throw OverflowError("16-bit overflow: ransu(" + std::to_string(n) + ") is outside -32768..32767");
  }
  return static_cast<Number>(value);
}

void parachange(Module1& s, RandomSource& random, Number a, Number b, Number c, Number d, Number e) {
  addTo(s.sikin, a);
  addTo(s.miryoku, ransu(b, random));
  addTo(s.tairyoku, ransu(c, random));
  addTo(s.kasyouryoku, ransu(d, random));
  addTo(s.kakusi, ransu(e, random));
}

void kazuhyouji(Module1& s, Screen& screen) {
  for (Number* value : {&s.sikin, &s.miryoku, &s.tairyoku, &s.kasyouryoku, &s.kakusi}) {
    if (*value < 0) *value = 0;
  }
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

std::string fullName(const std::string& myouji, const std::string& nama) { return myouji + "  " + nama; }

void takeNames(Module1& s, const std::string& myouji, const std::string& nama) {
  s.nama = nama;
  s.myouji = myouji;
  s.namae = fullName(myouji, nama);
  s.sinki = true;
}

std::string greetingText(const Module1& s) {
  // TRANSLATORS: {1} is the idol's full name, {2} a line break.
  return tx("私、今年デビューします {1} です。{2}よろしくお願いしま～す。", {s.namae, s.kaigyou});
}

bool openingSteps(Module1& s, Screen& screen) {
  screen.showName(s.namae);
  if (jikanhyouji(s, screen)) return true;
  kazuhyouji(s, screen);
  screen.showPicture(Sheet::C2, 4);
  if (s.sinki) screen.setMessage(greetingText(s));
  screen.playVoice(Clip::yorosiku);
  return false;
}

}  // namespace popuran
