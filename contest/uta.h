// uta: the year-end song contest window.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <chrono>

#include "core/contest.h"
#include "core/session.h"
#include "ui/flow.h"

class QKeyEvent;
class QPushButton;

namespace Ui {
class uta;
}

namespace popuran {

class uta : public QWidget {
  Q_OBJECT

 public:
  uta(Session& session, Flow& flow, QWidget* parent = nullptr);
  ~uta() override;

  // The tick period; tests shorten it. Takes effect at the next Start.
  void setTickInterval(std::chrono::milliseconds interval) { interval_ = interval; }
  const Contest& contest() const { return contest_; }

 signals:
  // Tick hyousi has begun (its texts follow at once; on the 14th the results).
  void ticked(int hyousi);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The settings changed: the buttons' names follow the keys.
  void customEvent(QEvent* event) override;

 private:
  void start();
  void press(ActionButton button);
  void tick();
  qint64 nextDeadlineNs() const;
  void scheduleNextTick();
  // The 14th tick: close, settle the score, on to the results.
  void finish();
  void setInfo(const std::string& text);
  // Names each button with its place, pose and keys.
  void nameButtons();
  // The button a contest key stands for, or nullptr.
  QPushButton* buttonFor(const QKeyEvent& event) const;
  // Clicks the button of a contest key; true when the event was one.
  bool takeKey(QEvent* event);

  Session& session_;
  Flow& flow_;
  std::unique_ptr<Ui::uta> ui_;
  Contest contest_;
  std::chrono::milliseconds interval_{5050};
  // Ticks fall on Start + k * interval, measured from the first Start.
  QElapsedTimer clock_;
  QTimer timer_{this};  // Timer1: single-shot to the next deadline
};

}  // namespace popuran
