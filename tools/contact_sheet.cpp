// Writes one PNG holding every :/pictures/*.png at 1x, side by side, each labelled
// with its name, on a checkerboard so transparency shows.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Space around the sheet's edge, between pictures in a row and below each label strip.
constexpr int kMargin = 16;
constexpr int kLabel = 24;
// A picture whose right edge would pass this starts a new row.
constexpr int kRowWidth = 1400;  // wrap to a new row past this width

// The layout pass fills in at; the paint pass reads it back.
struct Entry {
  QString name;
  QImage image;
  QPoint at;
};

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // The application is built before the argument check because painting text with a font needs
  // one. Exit code 2 means bad usage and 1 means a read or write failure.
  if (argc != 2) {
    std::fprintf(stderr, "usage: contact_sheet OUTPUT.png\n");
    return 2;
  }

  std::vector<Entry> entries;
  const QDir pictures(QStringLiteral(":/pictures"));
  for (const QString& file : pictures.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
    // Only the 1x pictures go on the sheet, so the @2x variants are skipped.
    if (file.endsWith(QStringLiteral("@2x.png"))) continue;
    QImage image(pictures.filePath(file));
    if (image.isNull()) {
      std::fprintf(stderr, "contact_sheet: cannot read %s\n", qPrintable(file));
      return 1;
    }
    // chopped(4) drops ".png", so the label reads "title" rather than "title.png".
    entries.push_back({file.chopped(4), image, {}});
  }
  if (entries.empty()) {
    std::fprintf(stderr, "contact_sheet: no pictures in the resources\n");
    return 1;
  }

  // Lay out left to right, wrapping rows; a row is as tall as its tallest picture.
  int x = kMargin, y = kMargin, rowHeight = 0, width = 0;
  for (Entry& entry : entries) {
    // The x > kMargin test keeps a picture wider than the row on a row of its own instead of
    // wrapping before it forever.
    if (x > kMargin && x + entry.image.width() > kRowWidth) {
      x = kMargin;
      y += rowHeight + kLabel + kMargin;
      rowHeight = 0;
    }
    entry.at = {x, y};
    // Each slot is at least 120 wide so its label fits. For example, an 80-wide picture at x = 16
    // moves x to 16 + 120 + 16 = 152.
    x += std::max(entry.image.width(), 120) + kMargin;
    rowHeight = std::max(rowHeight, entry.image.height());
    // Because x has already moved past the slot, the width includes the trailing margin.
    width = std::max(width, x);
  }
  const int height = y + rowHeight + kLabel + kMargin;

  QImage sheet(width, height, QImage::Format_RGB32);
  sheet.fill(QColor(72, 72, 80));
  QPainter painter(&sheet);
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(15);
  painter.setFont(font);
  for (const Entry& entry : entries) {
    const QRect frame(entry.at, entry.image.size());
    // These are 8-pixel checker cells. The parity of (cx + cy) / 8 alternates the colours, and
    // intersected() clips the last partial cell to the picture.
    for (int cy = 0; cy < frame.height(); cy += 8)
      for (int cx = 0; cx < frame.width(); cx += 8)
        painter.fillRect(QRect(frame.topLeft() + QPoint(cx, cy), QSize(8, 8)).intersected(frame),
                         ((cx + cy) / 8) % 2 ? QColor(204, 204, 204) : QColor(255, 255, 255));
    painter.drawImage(entry.at, entry.image);
    painter.setPen(Qt::white);
    // The label sits 4 pixels under the picture, is kLabel - 4 = 20 tall, and is as wide as the
    // slot.
    painter.drawText(QRect(entry.at.x(), frame.bottom() + 4, std::max(frame.width(), 120), kLabel - 4),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1  %2x%3").arg(entry.name).arg(entry.image.width()).arg(entry.image.height()));
  }
  // Painting is ended before the image is saved.
  painter.end();

  if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("contact_sheet: %zu pictures in %s\n", entries.size(), argv[1]);
  return 0;
}
