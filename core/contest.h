// The year-end song contest: beat table, presses, the tick schedule and the final score.
#pragma once

#include <optional>
#include <string>

#include "core/state.h"

namespace popuran {

// The four action buttons of the contest window.
enum class ActionButton { Command2, Command3, Command4, Command5 };

inline constexpr int kContestTicks = 14;  // the 14th tick ends the contest
inline constexpr int kPressCost = 2;
inline constexpr int kHitBonus = 15;

// Quadrant of sheet C4 that the button shows (and whose thumbnail is its face).
int poseOf(ActionButton button);
// Whether a press of button during tick hyousi belongs to the beat.
bool onBeat(ActionButton button, int hyousi);

// What a tick puts on screen.
struct TickShow {
  std::optional<int> lyricLine;  // 1..11; empty: the lyric label keeps its text
  std::string info;              // fan call for the message box
  bool end = false;              // the 14th tick: compute the final score and leave
};

// The window variables of the contest: tick counter and the one shared hit flag.
class Contest {
 public:
  // Returns the pose to show. Lowers tokuten by 2; adds 15 for the first on-beat
  // press of a tick. Throws OverflowError rather than leave the 16-bit range.
  int press(Module1& s, ActionButton button);
  // One timer tick: clears atari, advances hyousi and says what to show.
  TickShow tick(const Module1& s);

  Number hyousi() const { return hyousi_; }
  bool atari() const { return atari_; }

 private:
  Number hyousi_ = 0;
  bool atari_ = false;
};

// The manager's briefing shown when the window opens.
std::string briefingText(const Module1& s);
// The master of ceremonies' line shown by Start.
std::string startText(const Module1& s);

// miryoku/2 + tokuten + kasyouryoku/2, halves kept and rounded half to even, then
// 3 per point of fatigue above 0 taken off. Throws OverflowError out of 16-bit range.
Number finalScore(Number miryoku, Number tokuten, Number kasyouryoku, Number hirou);
// Replaces s.tokuten with the final score.
void settleScore(Module1& s);

}  // namespace popuran
