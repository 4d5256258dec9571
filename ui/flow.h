// The order of the windows: title, name entry, main window, contest, results, ending.
// Windows never open each other: each asks the flow for the next step. The navigator
// implements it; it is made in main() beside the session.
#pragma once

namespace popuran {

class Flow {
 public:
  virtual ~Flow() = default;

  // The title's ＮＥＷ, after the new idol's attributes are drawn: the modal name entry.
  virtual void openNameEntry() = 0;
  // After the name entry's 決定 or the title's ＬＯＡＤ. The main window runs its
  // opening and shows itself, unless its calendar refresh hands off to the contest.
  virtual void openMain() = 0;
  // The year-end hand-off, after the main window has closed for it.
  virtual void openContest() = 0;
  // After the contest's last tick, once its window has closed and the score is settled.
  virtual void openResults() = 0;
  // The results' 次へ above the winning score.
  virtual void openEnding() = 0;

  // Ends the run at once with this exit code: no goodbye, the save file untouched.
  virtual void endRun(int exitCode) = 0;
  // True once endRun was called: closing windows then say nothing.
  virtual bool endingRun() const = 0;
};

}  // namespace popuran
