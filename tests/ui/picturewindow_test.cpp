// The picture window shows exactly the chosen quadrant of a sheet, unscaled, at 1x and 2x.
#include <QtTest>

#include "ui/picturewindow.h"

using popuran::PictureWindow;
using popuran::Sheet;

namespace {

// Every pixel of this sheet is different: its colour is its own position, so a
// copy shifted by one pixel or one row, or taken from a neighbour, cannot match.
QImage numberedSheet(int scale) {
  QImage sheet(640 * scale, 480 * scale, QImage::Format_RGB32);
  for (int y = 0; y < sheet.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
    for (int x = 0; x < sheet.width(); ++x) line[x] = 0xff000000u | uint(y * sheet.width() + x);
  }
  return sheet;
}

QRect quadrant(int bangou, int scale) {
  const int x = (bangou == 3 || bangou == 1) ? 320 : 0;
  const int y = (bangou == 2 || bangou == 1) ? 240 : 0;
  return {x * scale, y * scale, 320 * scale, 240 * scale};
}

// Position of the first pixel where a and b differ, for a readable failure.
QString firstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QStringLiteral("sizes differ");
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return QStringLiteral("(%1, %2)").arg(x).arg(y);
  return {};
}

void addQuadrantRows() {
  QTest::addColumn<int>("scale");
  QTest::addColumn<int>("bangou");
  for (int scale : {1, 2})
    for (int bangou : {4, 3, 2, 1})
      QTest::addRow("%dx quadrant %d", scale, bangou) << scale << bangou;
}

}  // namespace

class PictureWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // A wrong corner, an off-by-one row or column, or a neighbour's edge shows up.
  void quadrantIsExactlyItsRegion_data() { addQuadrantRows(); }
  void quadrantIsExactlyItsRegion() {
    QFETCH(int, scale);
    QFETCH(int, bangou);
    const QImage sheet = numberedSheet(scale);
    PictureWindow mado;
    QVERIFY(mado.setSheet(Sheet::C3, sheet));
    mado.gcopy(Sheet::C3, bangou);
    const QImage want = sheet.copy(quadrant(bangou, scale));
    const QImage have = mado.work().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(have.size(), want.size());
    QCOMPARE(firstDifference(have, want), QString());
    QCOMPARE(mado.work().devicePixelRatio(), qreal(scale));
  }

  // The shipped sheet C2 is copied exactly, at 1x and at 2x.
  void realSheetQuadrant_data() { addQuadrantRows(); }
  void realSheetQuadrant() {
    QFETCH(int, scale);
    QFETCH(int, bangou);
    const QImage sheet(scale == 2 ? ":/pictures/C2@2x.png" : ":/pictures/C2.png");
    QCOMPARE(sheet.size(), QSize(640 * scale, 480 * scale));
    PictureWindow mado;
    mado.loadSheets({Sheet::C2}, scale);
    mado.gcopy(Sheet::C2, bangou);
    const QImage want = sheet.copy(quadrant(bangou, scale)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(firstDifference(mado.work().convertToFormat(QImage::Format_RGB32), want), QString());
  }

  // Showing a quadrant again, also after another one, must not drift or blend.
  void sameQuadrantTwiceIsUnchanged_data() { addQuadrantRows(); }
  void sameQuadrantTwiceIsUnchanged() {
    QFETCH(int, scale);
    QFETCH(int, bangou);
    PictureWindow mado;
    QVERIFY(mado.setSheet(Sheet::C1, numberedSheet(scale)));
    mado.gcopy(Sheet::C1, bangou);
    const QImage first = mado.work().copy();
    mado.gcopy(Sheet::C1, bangou);
    QCOMPARE(firstDifference(mado.work(), first), QString());
    mado.gcopy(Sheet::C1, bangou == 4 ? 1 : 4);
    mado.gcopy(Sheet::C1, bangou);
    QCOMPARE(firstDifference(mado.work(), first), QString());
  }

  // gcopy must write into the same work picture, never allocate a new one.
  void gcopyKeepsTheWorkPicture() {
    PictureWindow mado;
    QVERIFY(mado.setSheet(Sheet::C2, numberedSheet(1)));
    QVERIFY(mado.setSheet(Sheet::C1, numberedSheet(1)));
    mado.gcopy(Sheet::C2, 4);
    const uchar* bits = mado.work().constBits();
    for (int bangou : {3, 2, 1}) {
      mado.gcopy(Sheet::C1, bangou);
      QCOMPARE(mado.work().constBits(), bits);
    }
  }

  // A sheet of the wrong size would make the row copy read past its end.
  void wrongSizedSheetIsRefused() {
    PictureWindow mado;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("sheet C4 is 600x480"));
    QVERIFY(!mado.setSheet(Sheet::C4, QImage(600, 480, QImage::Format_RGB32)));
    mado.gcopy(Sheet::C4, 1);  // nothing held: nothing shown, no crash
    QVERIFY(mado.work().isNull());
  }

  // The window keeps its picture's size when a form gives it other geometry, and
  // paints 320x240 logical pixels, at the screen's density, with nothing scaled.
  void paintsTheWorkPictureUnscaled() {
    PictureWindow mado;
    mado.setGeometry(8, 24, 321, 225);
    QCOMPARE(mado.contentsRect().size(), QSize(320, 240));
    mado.loadSheets({Sheet::C2});
    const int scale = mado.devicePixelRatioF() >= 1.5 ? 2 : 1;
    QCOMPARE(mado.scale(), scale);
    mado.gcopy(Sheet::C2, 1);
    const QImage shot = mado.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inside(mado.contentsRect().topLeft() * scale, QSize(320, 240) * scale);
    if (qFuzzyCompare(mado.devicePixelRatioF(), qreal(scale))) {
      QCOMPARE(firstDifference(shot.copy(inside), mado.work()), QString());
    } else {
      QCOMPARE(shot.size(), mado.size() * mado.devicePixelRatioF());
    }
  }

  // A whole picture (the contest's first, the ending) fills the work picture.
  void showPictureFillsTheWorkPicture() {
    PictureWindow mado;
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 90));
    mado.showPicture(picture, "赤い絵");
    const QImage& work = mado.work();
    QCOMPARE(work.size(), QSize(320, 240) * mado.scale());
    QCOMPARE(work.pixel(0, 0), qRgb(200, 40, 90));
    QCOMPARE(work.pixel(work.width() - 1, work.height() - 1), qRgb(200, 40, 90));
  }
};

QTEST_MAIN(PictureWindowTest)
#include "picturewindow_test.moc"
