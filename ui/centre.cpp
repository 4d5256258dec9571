// Centring of top-level windows.
#include "ui/centre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace popuran {

namespace {

// move() places the frame's corner once the window has a frame, the client's before.
void centreBy(QWidget* window, QSize outer) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  window->move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

// Watches a window until its frame is known, then centres it by the frame once. The
// frame's size comes from the window manager some time after the window is mapped,
// not always with an event of its own: look at each move or resize, and every 25 ms.
class FrameWatch : public QObject {
 public:
  explicit FrameWatch(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    connect(&poll_, &QTimer::timeout, this, &FrameWatch::check);
    poll_.start(25);
    // A window manager that never sends a frame leaves the first placement alone.
    QTimer::singleShot(2000, this, [this] { finish(); });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) check();
    return false;
  }

 private:
  void check() {
    if (!window_->isVisible()) return;
    const QSize outer = window_->frameGeometry().size();
    if (outer == window_->size()) return;
    centreBy(window_, outer);
    finish();
  }
  void finish() {
    window_->removeEventFilter(this);
    poll_.stop();
    deleteLater();
  }

  QWidget* window_;
  QTimer poll_;
};

}  // namespace

void centreOnScreen(QWidget* window) {
  const QSize outer = window->frameGeometry().size();
  centreBy(window, outer);
  if (outer == window->size() && !window->property("popuranCentring").toBool()) {
    window->setProperty("popuranCentring", true);
    new FrameWatch(window);
  }
}

}  // namespace popuran
