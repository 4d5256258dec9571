// QuitSignals: the blocked signals are read from a signalfd watched by the event loop.
#include "app/quit_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace popuran {
namespace {

// block() and the constructor must build the same set, because the signalfd only delivers signals
// that are blocked.
sigset_t quitSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

void QuitSignals::block() {
  const sigset_t set = quitSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

QuitSignals::QuitSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  const sigset_t set = quitSet();
  fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd_ < 0) {
    // Unblocking brings back the default action, which ends the program.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    return;
  }
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::take);
}

QuitSignals::~QuitSignals() {
  if (fd_ >= 0) ::close(fd_);
}

void QuitSignals::take() {
  bool any = false;
  signalfd_siginfo info;
  // Drains every pending signal, so a burst of signals gives a single onSignal call.
  for (;;) {
    const ssize_t n = ::read(fd_, &info, sizeof info);
    if (n == static_cast<ssize_t>(sizeof info)) {
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A non-blocking read with nothing left fails with EAGAIN and ends the loop.
    break;
  }
  if (any && onSignal_) onSignal_();
}

}  // namespace popuran
