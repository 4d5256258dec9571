// MADO: the picture window of the main and the contest window, together with its
// work picture PWORK and the window's sheet holders. gcopy shows one 320x240
// quadrant of a sheet; the picture stays until the next call.
#pragma once

#include <QFrame>
#include <QImage>

#include "screen.h"

namespace popuran {

class PictureWindow : public QFrame {
  Q_OBJECT

 public:
  explicit PictureWindow(QWidget* parent = nullptr);

  // Decodes the window's sheets (":/pictures/C1.png" ...) once, at 1x or 2x to suit
  // the screen, and keeps them while the window lives.
  void loadSheets(std::initializer_list<Sheet> sheets);
  // Copies quadrant bangou (1..4) of sheet into PWORK and shows it. No allocation.
  void gcopy(Sheet sheet, int bangou);
  // Shows a whole 320x240 picture (the contest's first picture, the ending picture).
  void showPicture(const QImage& picture);
  // PWORK as shown, for tests.
  const QImage& work() const;
};

}  // namespace popuran
