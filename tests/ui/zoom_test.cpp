// Window size from the settings: at 150 % every window is 1.5 times its own size on
// screen and takes the 2x pictures; a change reaches the window in front at once.
#include <QBackingStore>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <qpa/qplatformbackingstore.h>
#include <qpa/qplatformwindow.h>

#include "contest/ending.h"
#include "contest/ranku.h"
#include "contest/uta.h"
#include "tests/ui/window_fixture.h"
#include "ui/inputnamae.h"
#include "ui/midasi.h"
#include "ui/pictures.h"
#include "ui/picturewindow.h"
#include "ui/zoom.h"

namespace popuran::testing {

namespace {

// The window's size on screen, in screen pixels.
QSize screenSize(QWidget* window) {
  QWindow* handle = window->windowHandle();
  return handle && handle->handle() ? handle->handle()->geometry().size() : QSize();
}

// Quadrant bangou of sheet, as a picture window at 2x shows it.
QImage quadrantAt2x(Sheet sheet, int bangou) {
  PictureWindow reference;
  reference.loadSheets({sheet}, 2);
  reference.gcopy(sheet, bangou);
  return reference.work();
}

// The form's own size: the window's size in its .ui file.
QSize formSize(QWidget* window) { return window->size(); }

}  // namespace

class ZoomTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { startZoom(Zoom::Percent150); }
  void cleanup() { closeAllWindows(); }

  void everyWindowAtOneAndAHalf_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("size");  // as the form gives it
    for (auto [name, size] : {std::pair{"midasi", QSize(480, 337)}, {"inputnamae", QSize(284, 165)},
                              {"hanabo", QSize(525, 404)}, {"uta", QSize(512, 357)},
                              {"ranku", QSize(369, 401)}, {"ending", QSize(352, 431)}}) {
      QTest::newRow(name) << QString::fromLatin1(name) << size;
    }
  }

  // A window drawn at its 1x size, or with 1x pictures stretched, at 150 %.
  void everyWindowAtOneAndAHalf() {
    QFETCH(QString, window);
    QFETCH(QSize, size);
    TestRun run;
    run.session.state.nama = "ドル子";
    run.session.state.kaigyou = kCrLf;
    QWidget* w = nullptr;
    if (window == "midasi") w = new midasi(run.session, run.flow);
    if (window == "inputnamae") w = new inputnamae(run.session, run.flow);
    if (window == "hanabo") w = new hanabo(run.session, run.flow);
    if (window == "uta") w = new uta(run.session, run.flow);
    if (window == "ranku") {
      for (int i = 0; i < 20; ++i) run.random.push(0.05 * i);
      acceptMessageBox(nullptr);
      w = new ranku(run.session, run.flow);
    }
    if (window == "ending") w = new ending(run.session);
    QVERIFY(w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(formSize(w), size);
    QCOMPARE(screenSize(w), size * 1.5);
    QCOMPARE(w->devicePixelRatioF(), 1.5);
    for (PictureWindow* mado : w->findChildren<PictureWindow*>()) {
      QCOMPARE(mado->scale(), 2);
      QCOMPARE(mado->work().size(), QSize(640, 480));
    }
    if (window == "ending") {
      const QImage drawn = w->findChild<PictureWindow*>()->work().convertToFormat(QImage::Format_RGB32);
      QCOMPARE(drawn, loadPicture(QStringLiteral("ending"), 2).convertToFormat(QImage::Format_RGB32));
    }
    // The window's buffer holds its pixels at the factor: text is drawn, not stretched.
    QCOMPARE(w->grab().size(), size * 1.5);
  }

  // The window in front takes a new size at once and stays whole; a window opened
  // after takes the new factor's pictures.
  void aChangeReachesTheWindowInFront() {
    TestRun run;
    auto* title = new midasi(run.session, run.flow);
    title->setAttribute(Qt::WA_DeleteOnClose);
    title->show();
    QVERIFY(QTest::qWaitForWindowExposed(title));
    changeZoom(Zoom::Percent100);
    QCOMPARE(screenSize(title), QSize(480, 337));
    QCOMPARE(title->size(), QSize(480, 337));
    QCOMPARE(title->backingStore()->handle()->toImage().size(), QSize(480, 337));
    hanabo at100(run.session, run.flow);
    QCOMPARE(at100.form().MADO->scale(), 1);
    // A main window in front: its picture is drawn again from the 2x sheet.
    at100.show();
    at100.form().MADO->gcopy(Sheet::C2, 3);
    changeZoom(Zoom::Percent200);
    QCOMPARE(screenSize(title), QSize(960, 674));
    QCOMPARE(title->size(), QSize(480, 337));
    QCOMPARE(title->backingStore()->handle()->toImage().size(), QSize(960, 674));
    QCOMPARE(at100.form().MADO->scale(), 2);
    QCOMPARE(at100.form().MADO->work(), quadrantAt2x(Sheet::C2, 3));
    // The title's background: drawn from the 2x picture once the change has arrived.
    QCoreApplication::sendPostedEvents();
    QImage drawn = title->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage at2x = loadPicture(QStringLiteral("title"), 2).convertToFormat(QImage::Format_RGB32);
    // The idol in the top left corner, where 1x stretched and 2x differ.
    const QRect idol(2 * 30, 2 * 30, 2 * 40, 2 * 80);
    QCOMPARE(drawn.copy(idol), at2x.copy(idol));
    const QImage stretched = loadPicture(QStringLiteral("title"), 1)
                                 .scaled(at2x.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_RGB32);
    QVERIFY(stretched.copy(idol) != at2x.copy(idol));
    hanabo at200(run.session, run.flow);
    QCOMPARE(at200.form().MADO->scale(), 2);
    changeZoom(Zoom::Percent150);
  }
};

}  // namespace popuran::testing

QTEST_MAIN(popuran::testing::ZoomTest)
#include "zoom_test.moc"
