// The zoom, through Qt's global scale factor. Qt reads that factor from the
// environment at start; here it is set from the settings instead, before the first
// window, and changed at run time when the player picks another size. The
// platform's own factor (the desktop's scale) stays under it, so a fixed zoom is
// divided by it: 150 % is 1.5 screen pixels per pixel on any desktop.
#include "ui/zoom.h"

#include <QApplication>
#include <QBackingStore>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <functional>
#include <optional>

#include "ui/centre.h"
#include "ui/picturewindow.h"
#include "ui/settings_changed.h"

namespace popuran {

namespace {

// What the environment asked for (QT_SCALE_FACTOR), kept for "as the desktop".
double environmentFactor() {
  bool ok = false;
  const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok && factor > 0 ? factor : 1.0;
}

double globalFactor = 0;  // the global factor we set; 0 until startZoom

// Qt warns when the factor changes with windows open; the windows are brought to
// their new size right after, so the warning is not the player's concern.
void quietly(const std::function<void()>& step) {
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  step();
  qInstallMessageHandler(previous);
}

void setGlobalFactor(Zoom zoom) {
  if (globalFactor == 0) globalFactor = environmentFactor();
  QScreen* screen = QGuiApplication::primaryScreen();
  const double current = screen ? screen->devicePixelRatio() : globalFactor;
  const double platform = current / globalFactor;  // the desktop's own scale
  const std::optional<double> fixed = zoomFactor(zoom);
  const double wanted = fixed ? *fixed / platform : environmentFactor();
  if (qFuzzyCompare(wanted, globalFactor)) return;
  globalFactor = wanted;
  quietly([wanted] { QHighDpiScaling::setGlobalFactor(wanted); });
}

}  // namespace

void startZoom(Zoom zoom) { setGlobalFactor(zoom); }

void changeZoom(Zoom zoom) {
  const double before = zoomInForce();
  setGlobalFactor(zoom);
  if (qFuzzyCompare(before, zoomInForce())) return;
  // Each window on screen keeps its logical size: asking for it again gives it the
  // screen size of the new factor.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !window->windowHandle() || window->windowType() == Qt::Popup) continue;
    // A fixed-size window's size hints are in screen pixels of the old factor: they
    // are sent again, after the resize, or the window manager keeps the old size.
    const QSize min = window->minimumSize();
    const QSize max = window->maximumSize();
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Its buffer is made anew at the factor and painted whole.
    window->windowHandle()->resize(window->size());
    if (QBackingStore* store = window->backingStore()) store->resize(window->size());
    window->update();
    for (PictureWindow* picture : window->findChildren<PictureWindow*>()) picture->rescale();
    window->setMinimumSize(min);
    window->setMaximumSize(max);
    centreOnScreen(window);
    // Pictures the window holds outside its picture windows (the title's background,
    // the contest's button faces) are made again when it hears of the change.
    QCoreApplication::postEvent(window, new QEvent(settingsChangedEvent()));
  }
}

double zoomInForce() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 1.0;
}

}  // namespace popuran
