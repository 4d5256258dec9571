// MADO: the picture window of the main and the contest window, together with its
// work picture PWORK and the window's sheet holders. gcopy shows one 320x240
// quadrant of a sheet; the picture stays until the next call.
#pragma once

#include <QFrame>
#include <QImage>
#include <QString>

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include "core/screen.h"

namespace popuran {

class PictureWindow : public QFrame {
  Q_OBJECT

 public:
  explicit PictureWindow(QWidget* parent = nullptr);

  // Decodes the window's sheets (":/pictures/C1.png" ...) once, at 1x or 2x to suit
  // the screen, and keeps them while the window lives.
  void loadSheets(std::span<const Sheet> sheets);
  void loadSheets(std::initializer_list<Sheet> sheets) { loadSheets(std::span(sheets.begin(), sheets.size())); }
  // The same at a fixed scale (1 or 2), whatever the screen.
  void loadSheets(std::span<const Sheet> sheets, int scale);
  void loadSheets(std::initializer_list<Sheet> sheets, int scale) {
    loadSheets(std::span(sheets.begin(), sheets.size()), scale);
  }
  // Holds image as sheet; it must be 640x480 times 1 or 2 (else it is refused and
  // false returned). Tests use it for synthetic sheets.
  bool setSheet(Sheet sheet, QImage image);
  // Copies quadrant bangou (1..4) of sheet into PWORK and shows it. No allocation.
  // The window's accessible description becomes the quadrant's.
  void gcopy(Sheet sheet, int bangou);
  // Shows a whole 320x240 picture (the contest's first picture, the ending picture),
  // described by description for screen readers.
  void showPicture(const QImage& picture, std::string_view description);
  // PWORK as shown, for tests.
  const QImage& work() const;
  // A held sheet (null when not loaded), at the window's scale.
  const QImage& sheet(Sheet sheet) const;
  // 1 for 320x240 sheets and work picture, 2 for the @2x ones.
  int scale() const { return scale_; }
  // After the screen's pixel ratio changed (the window size setting): the held
  // sheets decoded again at the density that now suits, and the scene shown redrawn.
  void rescale();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void prepareWork(int scale);

  std::array<QImage, kSheetCount> sheets_;  // indexed by Sheet
  QImage work_;                   // PWORK
  // work_ at the screen's own scale where that is neither 1 nor 2 (1.5, 3), made once
  // after each change, so a paint copies pixels instead of rescaling them.
  QImage shown_;
  bool shownStale_ = true;
  // Spoken descriptions of the quadrants, made once so gcopy allocates nothing.
  std::array<QString, kSheetCount * 4> descriptions_;
  int scale_ = 1;
  int shownSheet_ = -1;  // the sheet and quadrant of the last gcopy, or -1
  int shownBangou_ = 0;
};

}  // namespace popuran
