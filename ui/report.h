// The one way a failure reaches the player, the same in every window.
#pragma once

#include <exception>
#include <functional>

class QWidget;

namespace popuran {

class Flow;

// An overflow: a box saying the game ends and the save is untouched, then the run
// ends with a failure code.
void reportOverflow(QWidget* parent, Flow& flow);
// Any other failure, the last resort: a box saying the game ends and the save is
// untouched, then the run ends with a failure code.
void reportUnexpected(QWidget* parent, Flow& flow);
// A save file that could not be read or written: its reason in a box; the game goes on.
void reportSaveError(QWidget* parent, const std::exception& error);

// Runs a step of the rules, reporting an overflow or a save file error as above.
// Returns false when the step failed.
bool runReported(QWidget* parent, Flow& flow, const std::function<void()>& step);

}  // namespace popuran
