// Centring of top-level windows.
#include "ui/centre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#ifdef POPURAN_XCB
#include <xcb/xcb.h>
#endif

namespace popuran {

namespace {

// The window manager's frame as Qt knows it, or none while Qt knows of none.
QMargins qtFrameOf(QWidget* window) {
  const QRect inner = window->geometry();
  const QRect outer = window->frameGeometry();
  // While the window manager frames the window, Qt may see a 1 x 1 frame for a moment.
  if (outer != inner && outer.contains(inner)) {
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
  }
  return {};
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

#ifdef POPURAN_XCB

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* xcbConnection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window a property of type WINDOW names, or none.
xcb_window_t windowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
  Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr), &std::free);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) return XCB_WINDOW_NONE;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Whether a window manager runs: it names a window of its own on the root, and that
// window names itself (a manager that died leaves the root's name behind).
bool windowManagerRuns(xcb_connection_t* c) {
  const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
  if (check == XCB_ATOM_NONE) return false;
  const xcb_window_t named = windowProperty(c, rootOf(c), check);
  return named != XCB_WINDOW_NONE && windowProperty(c, named, check) == named;
}

// The frame the window manager has put round the window, in device pixels (left, top,
// right, bottom), or none before it has said.
std::optional<QMargins> frameExtents(xcb_connection_t* c, xcb_window_t window) {
  const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
  if (extents == XCB_ATOM_NONE) return std::nullopt;
  Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr),
      &std::free);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return std::nullopt;
  const auto* e = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
  return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]), static_cast<int>(e[3]));
}

// The client's rectangle on the root as the X server has it, in device pixels.
std::optional<QRect> clientOnRoot(xcb_connection_t* c, xcb_window_t window) {
  const auto geometryCookie = xcb_get_geometry(c, window);
  const auto rootCookie = xcb_translate_coordinates(c, window, rootOf(c), 0, 0);
  Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr), &std::free);
  Reply<xcb_translate_coordinates_reply_t> onRoot(xcb_translate_coordinates_reply(c, rootCookie, nullptr), &std::free);
  if (!geometry || !onRoot) return std::nullopt;
  return QRect(onRoot->dst_x, onRoot->dst_y, geometry->width, geometry->height);
}

// Centres an X window by what the server says: with a window manager, once its frame
// is known, and again until the frame really sits at the centre. The frame comes some
// time after the window is mapped, and a move may land late or off (Qt's idea of the
// frame can be stale): look at each move or resize, and every 25 ms, for at most 10 s.
class XFrameWatch : public QObject {
 public:
  XFrameWatch(QWidget* window, xcb_connection_t* c) : QObject(window), window_(window), c_(c) {
    window->installEventFilter(this);
    connect(&poll_, &QTimer::timeout, this, &XFrameWatch::check);
    poll_.start(25);
    // A window manager that never sends a frame leaves the first placement alone.
    QTimer::singleShot(10000, this, [this] { finish(); });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) check();
    return false;
  }

 private:
  void check() {
    if (!window_->isVisible() || !window_->testAttribute(Qt::WA_WState_Created)) return;
    const auto id = static_cast<xcb_window_t>(window_->winId());
    const std::optional<QMargins> frame = frameExtents(c_, id);
    if (!frame) return;
    const std::optional<QRect> client = clientOnRoot(c_, id);
    QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!client || !screen) return;
    const qreal ratio = window_->devicePixelRatioF();
    // A screen keeps its native corner; only its size is scaled.
    const QRect logical = screen->geometry();
    const QRect area(logical.topLeft(), (QSizeF(logical.size()) * ratio).toSize());
    const QRect outer = client->marginsAdded(*frame);
    const QPoint wanted(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    const QPoint off = outer.topLeft() - wanted;
    // Logical pixels land to within a device pixel or so of the wanted place.
    const int slack = static_cast<int>(std::ceil(ratio));
    if (std::abs(off.x()) <= slack && std::abs(off.y()) <= slack) {
      finish();
      return;
    }
    // A window manager that keeps the window elsewhere (one too big, say) has its way.
    if (outer.topLeft() != lastTried_ && ++tries_ > 5) {
      finish();
      return;
    }
    lastTried_ = outer.topLeft();
    // Move the client by the distance it is off, as the server sees it.
    const QPointF target = QPointF(client->topLeft() - off - area.topLeft()) / ratio + QPointF(area.topLeft());
    const QPoint known = window_->geometry().topLeft() - window_->pos();
    window_->move(target.toPoint() - known);
  }
  void finish() {
    window_->removeEventFilter(this);
    window_->setProperty("popuranCentring", false);
    poll_.stop();
    deleteLater();
  }

  QWidget* window_;
  xcb_connection_t* c_;
  QTimer poll_;
  QPoint lastTried_{INT_MIN, INT_MIN};  // where the frame was at the last move
  int tries_ = 0;
};

#endif

// Watches a window until Qt knows its frame, then centres it by the frame once: the
// frame comes some time after the window is shown, not always with an event of its
// own, so look at each move or resize, and every 25 ms.
class FrameWatch : public QObject {
 public:
  explicit FrameWatch(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    connect(&poll_, &QTimer::timeout, this, &FrameWatch::check);
    poll_.start(25);
    // A platform that never gives a frame leaves the first placement alone.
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
    const QMargins frame = qtFrameOf(window_);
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
  const bool watching = window->property("popuranCentring").toBool();
#ifdef POPURAN_XCB
  if (xcb_connection_t* c = xcbConnection()) {
    // Without a window manager the client is the outer window, placed as asked.
    if (!windowManagerRuns(c)) {
      centreBy(window, {});
      return;
    }
    std::optional<QMargins> frame;
    if (window->testAttribute(Qt::WA_WState_Created)) frame = frameExtents(c, static_cast<xcb_window_t>(window->winId()));
    const qreal ratio = window->devicePixelRatioF();
    centreBy(window, frame ? QMargins(qRound(frame->left() / ratio), qRound(frame->top() / ratio),
                                      qRound(frame->right() / ratio), qRound(frame->bottom() / ratio))
                           : QMargins());
    if (!watching) {
      window->setProperty("popuranCentring", true);
      new XFrameWatch(window, c);
    }
    return;
  }
#endif
  const QMargins frame = qtFrameOf(window);
  centreBy(window, frame);
  if (frame.isNull() && !watching) {
    window->setProperty("popuranCentring", true);
    new FrameWatch(window);
  }
}

}  // namespace popuran
