// The calendar refresh and the hand-off to the year-end contest.
#include "core/checked.h"
#include "core/rules.h"

namespace popuran {

namespace {

// floor(syuu / 4): C++ division truncates toward zero, the month index floors.
int monthIndex(Number syuu) {
  const int q = syuu / 4;
  return (syuu % 4 != 0 && syuu < 0) ? q - 1 : q;
}

}  // namespace

bool jikanhyouji(Module1& s, Screen& screen) {
  const int month = monthIndex(s.syuu);
  if (s.syuu > 47) {
    s.syuu = 0;
    kasyou(screen);
    return true;
  }
  // C++ % keeps the sign of syuu, as the calendar wants: syuu -1 shows week 0.
  const int week = s.syuu % 4;
  screen.showCalendar(numberText(month + 1), numberText(week + 1));
  addTo(s.syuu, 1);
  return false;
}

// Setting the main window's syuppatu and opening the contest window are the screen's
// part of the hand-off: one call.
void kasyou(Screen& screen) { screen.leaveForContest(); }

}  // namespace popuran
