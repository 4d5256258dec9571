// Navigator: opens each window in turn and ends the run after the last.
#include "app/navigator.h"

#include <QGuiApplication>

#include "contest/ending.h"
#include "contest/ranku.h"
#include "contest/uta.h"
#include "ui/hanabo.h"
#include "ui/inputnamae.h"
#include "ui/midasi.h"

namespace popuran {

Navigator::Navigator(Session& session, std::function<void(int)> exitRun)
    : session_(session), exitRun_(std::move(exitRun)) {
  if (!exitRun_) exitRun_ = [](int code) { QCoreApplication::exit(code); };
  // The run ends when the window in front closes with nothing after it, not when no
  // window happens to be visible (between the contest and its results, say).
  QGuiApplication::setQuitOnLastWindowClosed(false);
}

void Navigator::track(QWidget* window) {
  current_ = window;
  connect(window, &QObject::destroyed, this, [this, window] {
    if (current_ == nullptr || current_ == window) {
      current_ = nullptr;
      if (!endingRun_) endRun(EXIT_SUCCESS);
    }
  });
}

void Navigator::showInFront(QWidget* window) {
  track(window);
  window->show();
}

void Navigator::start() { showInFront(new midasi(session_, *this)); }

void Navigator::openNameEntry() {
  if (endingRun_) return;  // a step finishing after the run was ended
  auto* entry = new inputnamae(session_, *this);
  track(entry);
  entry->exec();
}

void Navigator::openMain() {
  if (endingRun_) return;
  auto* window = new hanabo(session_, *this);
  track(window);
  // A hand-off during the opening has already closed it and opened the contest.
  if (window->load()) window->show();
}

void Navigator::openContest() {
  if (endingRun_) return;
  showInFront(new uta(session_, *this));
}

void Navigator::openResults() {
  if (endingRun_) return;
  showInFront(new ranku(session_, *this));
}

void Navigator::openEnding() {
  if (endingRun_) return;
  showInFront(new popuran::ending(session_));
}

void Navigator::endRun(int exitCode) {
  if (endingRun_) return;
  endingRun_ = true;
  // Closed in order, quietly: no goodbye, the song stopped.
  if (current_) current_->close();
  exitRun_(exitCode);
}

}  // namespace popuran
