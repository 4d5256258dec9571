// The contest window's keys: Start and the four action buttons on two sets of keys,
// each laid out as the buttons are on screen, and the buttons' spoken names.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/contest.h"

namespace popuran {

// What a key press stands for in the contest window.
enum class ContestKey { None, Start, Command2, Command3, Command4, Command5 };

// key: the digit of a numeric keypad key (keypad true) or a letter key, either case.
//   keypad 7 9    letters Q W     the action buttons
//          1 3            A S
//          0              Z       Start
ContestKey contestKey(char key, bool keypad);

// Tells a press of a held key from a new press. A window system repeats a held key
// as release/press pairs; some it does not mark as repeats, but the pair carries one
// timestamp, while a player's own release and press are apart in time. A press while
// the key is down (no release seen) repeats too.
class HeldKeys {
 public:
  // key: any code that names the physical key; time: the event's timestamp in ms,
  // 0 when unknown. True when the press is a new one, to act on.
  bool press(std::uint32_t key, std::uint64_t time);
  void release(std::uint32_t key, std::uint64_t time);
  // Every key is up (the window lost the keyboard).
  void clear() { keys_.clear(); }

 private:
  struct Key {
    bool down = false;
    std::uint64_t releasedAt = 0;
  };
  std::map<std::uint32_t, Key> keys_;
};

// Accessible names, for a screen reader: place, pose and keys.
std::string actionButtonName(ActionButton button);
std::string startButtonName();

}  // namespace popuran
