// Centring of top-level windows.
#include "ui/centre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <memory>

#ifdef POPURAN_XCB
#include <xcb/xcb.h>
#endif

namespace popuran {

namespace {

// The window manager's frame round the window, or none while it is not known. Qt
// learns the frame only from a configure event that follows the window manager's
// setting it, which does not always come; on X the frame is read from the server.
QMargins frameOf(QWidget* window) {
  const QRect inner = window->geometry();
  const QRect outer = window->frameGeometry();
  // While the window manager frames the window, Qt may see a 1 x 1 frame for a moment.
  if (outer != inner && outer.contains(inner)) {
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
  }
#ifdef POPURAN_XCB
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->testAttribute(Qt::WA_WState_Created)) {
    return {};
  }
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return {};
  const char name[] = "_NET_FRAME_EXTENTS";
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr), &std::free);
  if (!atom || atom->atom == XCB_ATOM_NONE) return {};
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> extents(
      xcb_get_property_reply(
          c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window->winId()), atom->atom, XCB_ATOM_CARDINAL, 0, 4),
          nullptr),
      &std::free);
  if (!extents || extents->format != 32 || xcb_get_property_value_length(extents.get()) != 16) return {};
  // Left, right, top, bottom, in device pixels.
  const auto* e = static_cast<const quint32*>(xcb_get_property_value(extents.get()));
  const qreal ratio = window->devicePixelRatioF();
  return QMargins(qRound(e[0] / ratio), qRound(e[2] / ratio), qRound(e[1] / ratio), qRound(e[3] / ratio));
#else
  return {};
#endif
}

// Puts the frame (or the window, while it has none) at the centre of the screen.
void centreBy(QWidget* window, const QMargins& frame) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize outer = window->size().grownBy(frame);
  const QPoint corner(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
  if (!window->testAttribute(Qt::WA_WState_Created)) {
    window->move(corner);  // Qt places the frame's corner there once it has one
    return;
  }
  // move() on a shown window places the client at the point plus the frame Qt knows of.
  const QPoint known = window->geometry().topLeft() - window->pos();
  window->move(corner + QPoint(frame.left(), frame.top()) - known);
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
    const QMargins frame = frameOf(window_);
    if (frame.isNull()) return;
    centreBy(window_, frame);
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
  const QMargins frame = frameOf(window);
  centreBy(window, frame);
  if (frame.isNull() && !window->property("popuranCentring").toBool()) {
    window->setProperty("popuranCentring", true);
    new FrameWatch(window);
  }
}

}  // namespace popuran
