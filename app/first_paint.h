// Runs an action once a window has painted itself for the first time.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace popuran {

// After the first paint event has been handled and the frame shown, runs
// `action` once from the event loop.
inline void afterFirstPaint(QWidget& window, std::function<void()> action) {
  class Watch : public QObject {
   public:
    Watch(QWidget& window, std::function<void()> action) : QObject(&window), action_(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint && action_) {
        QTimer::singleShot(0, parent(), std::exchange(action_, nullptr));
        deleteLater();
      }
      return false;
    }

   private:
    std::function<void()> action_;
  };
  window.installEventFilter(new Watch(window, std::move(action)));
}

}  // namespace popuran
