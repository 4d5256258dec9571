// The game's pictures in the resources: which density to use, how to load one, and
// where a sheet's quadrants lie.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

class QWidget;

namespace popuran {

// 2 (the @2x pictures) on a screen of device pixel ratio 1.5 or more, else 1.
int pictureScale(const QWidget* widget);

// ":/pictures/NAME.png", or "NAME@2x.png" at scale 2, with its device pixel ratio set.
// A null image when there is no such picture.
QImage loadPicture(const QString& name, int scale);

// Top-left corner of quadrant bangou (1..4) of a 640x480 sheet, at 1x: 4 top left,
// 3 top right, 2 bottom left, 1 bottom right.
QPoint quadrantOrigin(int bangou);

}  // namespace popuran
