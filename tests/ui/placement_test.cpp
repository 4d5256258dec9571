// Every window centred and wholly on screen, read from the X server: the window
// manager's frame included where one runs. The ctest entries run it under openbox and
// without a window manager at several scales (QT_SCALE_FACTOR).
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "contest/ending.h"
#include "contest/ranku.h"
#include "contest/uta.h"
#include "tests/ui/window_fixture.h"
#include "ui/helpviewer.h"
#include "ui/inputnamae.h"
#include "ui/midasi.h"

using namespace popuran;
using namespace popuran::testing;

namespace {

xcb_connection_t* connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The outer rectangle of a top-level window on the root, in device pixels: the window
// manager's frame (the root's child that holds the window) or the window itself.
QRect outerOnX(WId id) {
  xcb_connection_t* c = connection();
  xcb_window_t window = static_cast<xcb_window_t>(id);
  for (;;) {
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
    if (!tree) return {};
    if (tree->parent == tree->root) break;
    window = tree->parent;
  }
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
  if (!geometry) return {};
  const int border = geometry->border_width;
  return QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);
}

// Whether a window manager runs: it names itself on the root window.
bool windowManagerRuns() {
  xcb_connection_t* c = connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const char name[] = "_NET_SUPPORTING_WM_CHECK";
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr), &std::free);
  if (!atom) return false;
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
      xcb_get_property_reply(c, xcb_get_property(c, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
      &std::free);
  return property && xcb_get_property_value_length(property.get()) > 0;
}

// Whether the window manager has put the window in a frame of its own.
bool framed(WId id) {
  xcb_connection_t* c = connection();
  std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
      xcb_query_tree_reply(c, xcb_query_tree(c, static_cast<xcb_window_t>(id)), nullptr), &std::free);
  return tree && tree->parent != tree->root;
}

QSize rootSize() {
  xcb_connection_t* c = connection();
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  return QSize(screen->width_in_pixels, screen->height_in_pixels);
}

// Whether outer lies wholly on the root and at its centre, to a pixel or two of rounding.
bool centred(const QRect& outer, QSize root, int slack) {
  const QRect area(QPoint(0, 0), root);
  const int left = (root.width() - outer.width()) / 2;
  const int top = (root.height() - outer.height()) / 2;
  return area.contains(outer) && std::abs(outer.x() - left) <= slack && std::abs(outer.y() - top) <= slack;
}

QString describe(const QRect& r) {
  return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

}  // namespace

class PlacementTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("reads the X server's geometry");
    QVERIFY(QDir::setCurrent(folder_.path()));
  }

  void windowsAreCentredOnScreen_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("lateFrame");  // the window manager frames the window late
    for (const char* name : {"title", "name entry", "main", "help", "contest", "results", "ending"})
      QTest::newRow(name) << QString::fromLatin1(name) << false;
    // On a busy desktop the frame can come seconds after the window is shown.
    QTest::newRow("name entry, frame late") << QStringLiteral("name entry") << true;
  }
  void windowsAreCentredOnScreen() {
    QFETCH(QString, window);
    QFETCH(bool, lateFrame);
    if (lateFrame && !windowManagerRuns()) QSKIP("needs a window manager");
    TestRun run;
    run.session.state.tokuten = -200;  // the results without their message box
    for (int i = 0; i < 100; ++i) run.random.push((i % 10) / 10.0 + 0.05);
    QPointer<QWidget> shown;
    if (window == "title") {
      shown = new midasi(run.session, run.flow);
    } else if (window == "name entry") {
      shown = new inputnamae(run.session, run.flow);
    } else if (window == "main" || window == "help") {
      auto* main = new hanabo(run.session, run.flow);
      run.flow.track(main);
      QVERIFY(main->load());
      main->show();
      shown = main;
      if (window == "help") {
        QVERIFY(QTest::qWaitForWindowExposed(main));
        main->openHelp();
        shown = main->helpViewer();
      }
    } else if (window == "contest") {
      shown = new uta(run.session, run.flow);
    } else if (window == "results") {
      shown = new ranku(run.session, run.flow);
    } else {
      shown = new ending(run.session);
    }
    if (lateFrame) {
      // Holding the server keeps the window manager from framing the window for a while.
      xcb_grab_server(connection());
      xcb_flush(connection());
      shown->show();
      QTest::qWait(3000);
      xcb_ungrab_server(connection());
      xcb_flush(connection());
    } else {
      shown->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    if (windowManagerRuns()) QTRY_VERIFY_WITH_TIMEOUT(framed(shown->winId()), 5000);
    const QSize root = rootSize();
    const int slack = static_cast<int>(std::ceil(shown->devicePixelRatioF())) + 1;
    // The window manager's frame comes a little after the window is shown; the window
    // centres itself again by it.
    QTRY_VERIFY2_WITH_TIMEOUT(centred(outerOnX(shown->winId()), root, slack),
                              qPrintable(describe(outerOnX(shown->winId())) + QStringLiteral(" on %1x%2")
                                                                               .arg(root.width())
                                                                               .arg(root.height())),
                              5000);
  }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
