// The only way the rules reach the screen and the speakers. The main window
// implements it; tests implement a recording fake.
#pragma once

#include <string>
#include <string_view>

#include "core/sheets.h"
#include "core/sounds.h"

namespace popuran {

class Screen {
 public:
  virtual ~Screen() = default;

  // Shows quadrant bangou (1..4) of sheet in the picture window MADO.
  virtual void showPicture(Sheet sheet, int bangou) = 0;
  // Replaces the whole text of the message box info.
  virtual void setMessage(const std::string& text) = 0;
  // Captions of LSI, LSU, LTA and LKA.
  virtual void showAttributes(const std::string& sikin, const std::string& miryoku,
                              const std::string& tairyoku, const std::string& kasyouryoku) = 0;
  // Captions of LTU (month) and LSY (week).
  virtual void showCalendar(const std::string& month, const std::string& week) = 0;
  // Starts a voice clip and returns at once.
  virtual void playVoice(Clip clip) = 0;
  // Closes the main window without its goodbye and opens the contest window.
  virtual void leaveForContest() = 0;
  // The main window's own operation: LNAMAE shows the given name.
  virtual void showName(const std::string& namae) = 0;
};

}  // namespace popuran
