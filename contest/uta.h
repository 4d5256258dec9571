// uta: the year-end song contest window.
#pragma once

#include <QTimer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

#include "core/clock.h"
#include "core/contest.h"
#include "core/contest_keys.h"
#include "core/session.h"
#include "ui/flow.h"

class QKeyEvent;
class QPushButton;

namespace Ui {
class uta;
}

namespace popuran {

class Announcer;

class uta : public QWidget {
  Q_OBJECT

 public:
  uta(Session& session, Flow& flow, QWidget* parent = nullptr);
  ~uta() override;

  // The tick period; tests shorten it. Takes effect at the next Start.
  void setTickInterval(std::chrono::milliseconds interval) { interval_ = interval; }
  // The clock the ticks are laid out on; tests move one by hand. Set it before Start.
  void setClock(MonotonicClock clock) { clock_ = std::move(clock); }
  const Contest& contest() const { return contest_; }
  // When the next tick is due on the window's clock; none before Start.
  std::optional<std::chrono::nanoseconds> nextTickDue() const {
    return startedAt_ ? std::optional(nextDeadline()) : std::nullopt;
  }

 signals:
  // Tick hyousi has begun (its texts follow at once; on the 14th the results).
  void ticked(int hyousi);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The settings changed: the buttons' names follow the keys.
  void customEvent(QEvent* event) override;

 private:
  void start();
  void press(ActionButton button);
  void tick();
  std::chrono::nanoseconds nextDeadline() const;
  void scheduleNextTick();
  // The 14th tick: close, settle the score, on to the results.
  void finish();
  void setInfo(const std::string& text);
  // Names each button with its place, pose and keys.
  void nameButtons();
  // The action buttons' faces, made from the poses sheet at the picture window's scale.
  void showFaces();
  // The button a contest key stands for, or nullptr.
  QPushButton* buttonFor(const QKeyEvent& event) const;
  // Clicks the button of a contest key; true when the event was one.
  bool takeKey(QEvent* event);

  Session& session_;
  Flow& flow_;
  std::unique_ptr<Ui::uta> ui_;
  Contest contest_;
  HeldKeys held_;
  std::chrono::milliseconds interval_{5050};
  // Ticks fall on Start + k * interval, measured from the first Start.
  MonotonicClock clock_ = steadyNow;
  std::optional<std::chrono::nanoseconds> startedAt_;
  QTimer timer_{this};  // Timer1: single-shot to the next deadline
  int facesScale_ = 0;  // the scale of the action buttons' faces
  Announcer* announcer_;
};

}  // namespace popuran
