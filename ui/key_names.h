// A key press as the contest's key names spell it ("Q", "Keypad+7", "Left").
#pragma once

#include <string>

class QKeyEvent;

namespace popuran {

// The name of the key pressed, keypad keys with "Keypad+" (with Num Lock off the
// keypad's digits still count as digits); empty for a press with Ctrl, Alt or Meta
// held, or a key with no name.
std::string keyEventName(const QKeyEvent& event);

}  // namespace popuran
