// The contest window's keys: Start and the four action buttons on two sets of keys,
// each laid out as the buttons are on screen, and the buttons' spoken names.
#pragma once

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

// Accessible names, for a screen reader: place, pose and keys.
std::string actionButtonName(ActionButton button);
std::string startButtonName();

}  // namespace popuran
