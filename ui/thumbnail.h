// Action-button faces: a sheet's quadrant reduced five times by averaging 5x5 blocks.
#pragma once

#include <QImage>

namespace popuran {

// Quadrant bangou (4 top left, 3 top right, 2 bottom left, 1 bottom right) of a
// 640x480 sheet, or of its 1280x960 @2x version, shrunk to a fifth in each
// direction: 64x48 (or 128x96, keeping the sheet's device pixel ratio). Every
// output pixel is the mean of its 5x5 source block, each channel on its own,
// rounded half up: (sum + 12) / 25. A sheet of another size or a bangou outside
// 1..4 gives a null image.
QImage thumbnail(const QImage& sheet, int bangou);

}  // namespace popuran
