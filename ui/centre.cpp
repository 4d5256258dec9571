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

// Watches a window until its frame is known, then centres it by the frame once.
class FrameWatch : public QObject {
 public:
  explicit FrameWatch(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    // A window manager that never sends a frame leaves the first placement alone.
    QTimer::singleShot(2000, this, [this] { deleteLater(); });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show) {
      const QSize outer = window_->frameGeometry().size();
      if (outer != window_->size()) {
        window_->removeEventFilter(this);
        centreBy(window_, outer);
        deleteLater();
      }
    }
    return false;
  }

 private:
  QWidget* window_;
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
