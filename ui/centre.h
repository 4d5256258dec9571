// Places a window at the centre of its screen, by its outer size.
#pragma once

class QWidget;

namespace popuran {

void centreOnScreen(QWidget* window);

}  // namespace popuran
