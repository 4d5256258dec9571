// Action-button faces are exact 5x5 block means of their quadrant; C3 shares two scenes with C1.
#include <QtTest>

#include <cmath>

#include "ui/thumbnail.h"

namespace {

struct Corner {
  int bangou, x, y;
};
constexpr Corner kCorners[] = {{4, 0, 0}, {3, 320, 0}, {2, 0, 240}, {1, 320, 240}};

QPoint corner(int bangou) {
  for (const Corner& c : kCorners)
    if (c.bangou == bangou) return {c.x, c.y};
  return {};
}

// Busy, uneven pixels: every quadrant differs, and block sums land on all
// remainders mod 25, so truncation, a shifted block or a neighbour's column shows.
QImage noisySheet(int scale) {
  QImage sheet(640 * scale, 480 * scale, QImage::Format_RGB32);
  quint32 state = 12345u;
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) {
      state = state * 1664525u + 1013904223u;
      sheet.setPixel(x, y, 0xff000000u | (state >> 8));
    }
  sheet.setDevicePixelRatio(scale);
  return sheet;
}

// The reference: a plain per-pixel mean, rounded to the nearest (a sum over 25
// never ends in exactly one half).
QImage referenceThumbnail(const QImage& sheet, int bangou) {
  const int scale = sheet.width() / 640;
  const QPoint at = corner(bangou) * scale;
  QImage out(64 * scale, 48 * scale, QImage::Format_RGB32);
  for (int ty = 0; ty < out.height(); ++ty)
    for (int tx = 0; tx < out.width(); ++tx) {
      double r = 0, g = 0, b = 0;
      for (int dy = 0; dy < 5; ++dy)
        for (int dx = 0; dx < 5; ++dx) {
          const QColor c = sheet.pixelColor(at.x() + tx * 5 + dx, at.y() + ty * 5 + dy);
          r += c.red();
          g += c.green();
          b += c.blue();
        }
      out.setPixel(tx, ty, qRgb(int(std::lround(r / 25)), int(std::lround(g / 25)), int(std::lround(b / 25))));
    }
  return out;
}

QImage resource(const QString& name, int scale) {
  QImage image(QStringLiteral(":/pictures/%1%2.png").arg(name, scale == 2 ? QStringLiteral("@2x") : QString()));
  image.setDevicePixelRatio(scale);
  return image;
}

// First differing pixel and its two colours, for a readable failure.
QString firstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QStringLiteral("sizes differ");
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        return QStringLiteral("(%1, %2): %3 vs %4").arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
  return {};
}

void addRows() {
  QTest::addColumn<int>("scale");
  QTest::addColumn<int>("bangou");
  for (int scale : {1, 2})
    for (int bangou : {4, 3, 2, 1}) QTest::addRow("%dx quadrant %d", scale, bangou) << scale << bangou;
}

void checkBlockMean(const QImage& sheet, int scale, int bangou) {
  QVERIFY(!sheet.isNull());
  const QImage face = popuran::thumbnail(sheet, bangou);
  QCOMPARE(face.size(), QSize(64 * scale, 48 * scale));
  QCOMPARE(face.devicePixelRatio(), qreal(scale));
  QCOMPARE(firstDifference(face.convertToFormat(QImage::Format_RGB32), referenceThumbnail(sheet, bangou)), QString());
}

}  // namespace

class ThumbnailTest : public QObject {
  Q_OBJECT

 private slots:
  // A wrong block size, rounding, corner or channel order changes some pixel.
  void syntheticSheet_data() { addRows(); }
  void syntheticSheet() {
    QFETCH(int, scale);
    QFETCH(int, bangou);
    checkBlockMean(noisySheet(scale), scale, bangou);
  }

  // The same on the rendered C4 whose faces the contest window shows.
  void realC4_data() { addRows(); }
  void realC4() {
    QFETCH(int, scale);
    QFETCH(int, bangou);
    checkBlockMean(resource(QStringLiteral("C4"), scale), scale, bangou);
  }

  // A caller passing a bad quadrant or a sheet of the wrong size gets nothing, not a crash.
  void rejectsBadInput_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bangou");
    QTest::addRow("quadrant 0") << QSize(640, 480) << 0;
    QTest::addRow("quadrant 5") << QSize(640, 480) << 5;
    QTest::addRow("quadrant alone") << QSize(320, 240) << 4;
    QTest::addRow("wrong height") << QSize(640, 479) << 1;
    QTest::addRow("3x sheet") << QSize(1920, 1440) << 1;
  }
  void rejectsBadInput() {
    QFETCH(QSize, size);
    QFETCH(int, bangou);
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QVERIFY(popuran::thumbnail(sheet, bangou).isNull());
  }

  // C3's unused quadrants must be C1's scenes, not a drifted copy.
  void c3SharesC1LowerQuadrants_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("bangou");
    for (int scale : {1, 2})
      for (int bangou : {2, 1}) QTest::addRow("%dx quadrant %d", scale, bangou) << scale << bangou;
  }
  void c3SharesC1LowerQuadrants() {
    QFETCH(int, scale);
    QFETCH(int, bangou);
    const QImage c1 = resource(QStringLiteral("C1"), scale).convertToFormat(QImage::Format_RGB32);
    const QImage c3 = resource(QStringLiteral("C3"), scale).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!c1.isNull() && !c3.isNull());
    const QRect box(corner(bangou) * scale, QSize(320, 240) * scale);
    QCOMPARE(firstDifference(c3.copy(box), c1.copy(box)), QString());
  }
};

QTEST_GUILESS_MAIN(ThumbnailTest)
#include "thumbnail_test.moc"
