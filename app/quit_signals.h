// SIGTERM (a logout, kill), SIGINT (Ctrl+C) and SIGHUP (a closed terminal) end the run
// through the event loop, as a close would, rather than killing the program mid-step.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace popuran {

class QuitSignals : public QObject {
 public:
  // Blocks the three signals in the calling thread. Call it first thing in main(),
  // before any thread starts, so that every thread inherits the mask and none of them
  // takes the default action.
  static void block();

  // Calls onSignal from the event loop each time one of the blocked signals arrives.
  // Without a signalfd (it should not happen) the signals are unblocked again, so
  // they at least end the program.
  explicit QuitSignals(std::function<void()> onSignal, QObject* parent = nullptr);
  ~QuitSignals() override;

 private:
  void take();

  std::function<void()> onSignal_;
  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace popuran
