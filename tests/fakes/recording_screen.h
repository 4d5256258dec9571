// A Screen that keeps every operation, in order, as one readable line.
#pragma once

#include <string>
#include <vector>

#include "core/screen.h"

namespace popuran::testing {

// Each override only appends one line to ops, starting with a word that names the operation;
// nothing is drawn, shown or played.
class RecordingScreen : public Screen {
 public:
  std::vector<std::string> ops;
  // Counts calls to leaveForContest, which also adds "contest" to ops, so the two stay in step.
  int handOffs = 0;

  void showPicture(Sheet sheet, int bangou) override {
    // The sheet goes in by sheetName's text, then the number, e.g. "picture <sheet> 3".
    ops.push_back("picture " + std::string(sheetName(sheet)) + " " + std::to_string(bangou));
  }
  void setMessage(const std::string& text) override { ops.push_back("message " + text); }
  void showAttributes(const std::string& a, const std::string& b, const std::string& c,
                      const std::string& d) override {
    // Fields are joined with '|', so an empty one shows as two bars, e.g. "attributes a||c|d".
    ops.push_back("attributes " + a + "|" + b + "|" + c + "|" + d);
  }
  void showCalendar(const std::string& month, const std::string& week) override {
    ops.push_back("calendar " + month + "|" + week);
  }
  void playVoice(Clip clip) override { ops.push_back("voice " + clipFile(clip)); }
  void leaveForContest() override {
    ++handOffs;
    ops.push_back("contest");
  }
  void showName(const std::string& namae) override { ops.push_back("name " + namae); }
};

}  // namespace popuran::testing
