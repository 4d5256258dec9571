// The rules of the year: random deltas, attributes, calendar and weekly commands.
// They change the state and reach the screen only through Screen.
#pragma once

#include <stdexcept>
#include <string>

#include "core/random.h"
#include "core/screen.h"
#include "core/state.h"

namespace popuran {

// A 16-bit result out of range. The windows report it and the run ends.
class OverflowError : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

// " 500", " 0", "-7": one leading blank when not negative.
std::string numberText(int n);
// "500", "0", "-7".
std::string plainNumberText(int n);

// floor(n * r + 1) after a clock re-seed.
Number ransu(Number n, RandomSource& random);
void parachange(Module1& s, RandomSource& random, Number a, Number b, Number c, Number d, Number e);
// Clamps the five attributes at 0 and shows four of them.
void kazuhyouji(Module1& s, Screen& screen);
// Starting attributes of a new idol.
void newGame(Module1& s, RandomSource& random);
// The name as shown: surname, two blanks, given name.
std::string fullName(const std::string& myouji, const std::string& nama);
// The name entry's 決定: the typed names, as they are, and a new game begins (sinki).
void takeNames(Module1& s, const std::string& myouji, const std::string& nama);
// The debut line of a new game in the main window.
std::string greetingText(const Module1& s);
// The main window's opening once syokika has run: name, calendar refresh, attributes,
// greeting picture, the debut line for a new game, the greeting clip. Returns true when
// the calendar handed off to the contest: nothing after the hand-off is shown.
bool openingSteps(Module1& s, Screen& screen);

// Shows the calendar and advances syuu; at the year's end resets syuu and runs kasyou.
// Returns true when it handed off to the contest: the caller then writes nothing more
// to the main window.
bool jikanhyouji(Module1& s, Screen& screen);
void kasyou(Screen& screen);

// Message builders, each a whole sentence of the catalogues. kazu is numberText().
enum class Koumoku { Sikin, Miryoku, Tairyoku, Kasyouryoku };
void updraw(Screen& screen, Koumoku koumoku, const std::string& kazu);
void textdraw(Screen& screen, const std::string& bun);
void nottext(Screen& screen, Koumoku koumoku);

// The weekly commands, one per main-window button.
void BEI(Module1& s, RandomSource& random, Screen& screen);
void BKA(Module1& s, RandomSource& random, Screen& screen);
void BSU(Module1& s, RandomSource& random, Screen& screen);
void BYA(Module1& s, RandomSource& random, Screen& screen);
void BTA(Module1& s, RandomSource& random, Screen& screen);
void BIME(const Module1& s, Screen& screen);

}  // namespace popuran
