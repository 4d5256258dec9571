// MADO: keeps the window's sheets decoded, copies quadrants into PWORK and paints it.
#include "ui/picturewindow.h"

#include "core/picture_descriptions.h"
#include "ui/pictures.h"
#include "ui/text.h"

#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <future>
#include <vector>
#include <utility>

namespace popuran {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Sheets and the work picture share one 32-bit format so a quadrant is a row copy.
constexpr QImage::Format kFormat = QImage::Format_RGB32;
// Every sheet is four scenes, two by two.
static_assert(std::all_of(kSheets.begin(), kSheets.end(),
                          [](const SheetInfo& s) { return s.width == 2 * kWidth && s.height == 2 * kHeight; }),
              "a sheet in assets/pictures/sheets.txt is not 640x480");

QString nameOf(Sheet sheet) {
  const std::string_view name = sheetName(sheet);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Screen readers meet the window as a picture (role Graphic), not as a bare frame.
QAccessibleInterface* pictureAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String("popuran::PictureWindow") && object->isWidgetType()) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
  }
  return nullptr;
}

}  // namespace

PictureWindow::PictureWindow(QWidget* parent) : QFrame(parent) {
  [[maybe_unused]] static const bool described = (QAccessible::installFactory(pictureAccessible), true);
  for (int sheet = 0; sheet < kSheetCount; ++sheet) {
    for (int bangou = 1; bangou <= 4; ++bangou) {
      descriptions_[static_cast<std::size_t>(sheet * 4 + bangou - 1)] =
          shownText(sheetDescription(static_cast<Sheet>(sheet), bangou));
    }
  }
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);  // two-pixel sunken bevel, as the sheet holders
  // The size of its picture, whatever geometry a form gives it. Children (the
  // contest's lyric label) are placed freely inside; there is no layout.
  setFixedSize(sizeHint());
}

QSize PictureWindow::sizeHint() const {
  const int frame = 2 * frameWidth();
  return {kWidth + frame, kHeight + frame};
}

QSize PictureWindow::minimumSizeHint() const { return sizeHint(); }

void PictureWindow::loadSheets(std::span<const Sheet> sheets) {
  loadSheets(sheets, pictureScale(this));
}

void PictureWindow::loadSheets(std::span<const Sheet> sheets, int scale) {
  auto decode = [scale](Sheet sheet) {
    QImage image = loadPicture(nameOf(sheet), scale);
    image.convertTo(kFormat);
    return image;
  };
  // Decoding a 2x sheet takes most of a window's opening time: do them side by side.
  std::vector<std::future<QImage>> decoded;
  for (Sheet sheet : sheets) decoded.push_back(std::async(std::launch::async, decode, sheet));
  std::size_t i = 0;
  for (Sheet sheet : sheets) setSheet(sheet, decoded[i++].get());
}

bool PictureWindow::setSheet(Sheet sheet, QImage image) {
  const int scale = image.width() / (2 * kWidth);
  if ((scale != 1 && scale != 2) || image.width() != 2 * kWidth * scale ||
      image.height() != 2 * kHeight * scale) {
    qWarning("PictureWindow: sheet %s is %dx%d, not 640x480 or 1280x960", qPrintable(nameOf(sheet)),
             image.width(), image.height());
    return false;
  }
  image.convertTo(kFormat);  // in place when the decoder gave 32-bit pixels
  image.setDevicePixelRatio(scale);
  sheets_[static_cast<std::size_t>(sheet)] = std::move(image);
  prepareWork(scale);
  return true;
}

void PictureWindow::prepareWork(int scale) {
  if (!work_.isNull() && scale_ == scale) return;
  // A window mixing 1x and 2x sheets would copy out of bounds: follow the last scale.
  scale_ = scale;
  QImage fresh(kWidth * scale, kHeight * scale, kFormat);
  fresh.fill(palette().color(backgroundRole()));
  if (!work_.isNull()) {
    QPainter painter(&fresh);
    painter.drawImage(fresh.rect(), work_);
  }
  work_ = fresh;
  work_.setDevicePixelRatio(scale);
  shownStale_ = true;
  for (QImage& held : sheets_) {
    if (!held.isNull() && held.width() != 2 * kWidth * scale) held = QImage();
  }
}

void PictureWindow::rescale() {
  const int scale = pictureScale(this);
  if (scale == scale_) return;
  std::vector<Sheet> held;
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    if (!sheets_[i].isNull()) held.push_back(static_cast<Sheet>(i));
  }
  if (held.empty()) {
    prepareWork(scale);
  } else {
    loadSheets(held, scale);
  }
  if (shownSheet_ >= 0) gcopy(static_cast<Sheet>(shownSheet_), shownBangou_);
  update();
}

void PictureWindow::gcopy(Sheet sheet, int bangou) {
  Q_ASSERT(bangou >= 1 && bangou <= 4);
  const QImage& source = sheets_[static_cast<std::size_t>(sheet)];
  if (source.isNull()) return;  // sheet never loaded: keep the previous picture
  setAccessibleDescription(descriptions_[static_cast<std::size_t>(static_cast<int>(sheet) * 4 + bangou - 1)]);

  shownSheet_ = static_cast<int>(sheet);
  shownBangou_ = bangou;
  const QPoint origin = quadrantOrigin(bangou) * scale_;
  const int x = origin.x();
  const int y = origin.y();
  const int rows = kHeight * scale_;
  const std::size_t rowBytes = static_cast<std::size_t>(kWidth * scale_) * 4;

  uchar* target = work_.bits();
  const qsizetype targetStride = work_.bytesPerLine();
  for (int row = 0; row < rows; ++row) {
    std::memcpy(target + row * targetStride, source.constScanLine(y + row) + x * 4, rowBytes);
  }
  shownStale_ = true;
  update();
}

void PictureWindow::showPicture(const QImage& picture, std::string_view description) {
  if (picture.isNull()) return;
  setAccessibleDescription(shownText(description));
  if (work_.isNull()) prepareWork(pictureScale(this));
  // Shown once when a window opens, so scaling a picture of the other density is fine.
  QPainter painter(&work_);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(0, 0, kWidth, kHeight), picture);
  painter.end();
  shownStale_ = true;
  update();
}

const QImage& PictureWindow::work() const { return work_; }

const QImage& PictureWindow::sheet(Sheet sheet) const { return sheets_[static_cast<std::size_t>(sheet)]; }

void PictureWindow::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (work_.isNull()) return;  // empty until the first scene
  QPainter painter(this);
  const qreal ratio = devicePixelRatioF();
  if (ratio == scale_) {
    painter.drawImage(contentsRect().topLeft(), work_);
    return;
  }
  const QSize size(qRound(kWidth * ratio), qRound(kHeight * ratio));
  if (shownStale_ || shown_.size() != size) {
    shown_ = work_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    shown_.setDevicePixelRatio(ratio);
    shownStale_ = false;
  }
  painter.drawImage(contentsRect().topLeft(), shown_);
}

}  // namespace popuran
