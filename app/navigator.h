// The one place that opens windows. It owns the order of the run, keeps track of the
// window in front, and ends the run when that window closes with no successor.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/session.h"
#include "ui/flow.h"

namespace popuran {

class Navigator : public QObject, public Flow {
  Q_OBJECT

 public:
  // exitRun ends the event loop with a code; tests record it instead.
  explicit Navigator(Session& session, std::function<void(int)> exitRun = {});

  // Shows the title window.
  void start();

  void openNameEntry() override;
  void openMain() override;
  void openContest() override;
  void openResults() override;
  void openEnding() override;
  void endRun(int exitCode) override;
  bool endingRun() const override { return endingRun_; }

  // The window in front, or nullptr once the run is over.
  QWidget* current() const { return current_; }
  // Makes window the one in front; when it is destroyed while still in front, the run
  // ends. Tests use it for a window they open by hand.
  void track(QWidget* window);

 private:
  void showInFront(QWidget* window);

  Session& session_;
  std::function<void(int)> exitRun_;
  QPointer<QWidget> current_;
  bool endingRun_ = false;
};

}  // namespace popuran
