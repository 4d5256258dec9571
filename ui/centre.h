// Places a window at the centre of its screen, by its outer size (frame included).
#pragma once

class QWidget;

namespace popuran {

// Centres window now, by its frame if known, else by its client size; if the window
// manager's frame arrives later, centres it once more by the frame.
void centreOnScreen(QWidget* window);

}  // namespace popuran
