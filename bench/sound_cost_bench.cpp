// What sound costs the game, beside a bare Qt window in the same run.
//   sound_cost_bench [runs]   prints medians; not a test, nothing is asserted.
// Each case is a fresh process of this program, started with one of:
//   --bare   a bare Qt Widgets window
//   --title  the game as main() starts it: the title, sound set up after its first paint
//   --main   the main window of a new game: its greeting, then silence
//   --briefing  the contest window before Start: the song prepared
//   --song   the contest window with Start pressed: the song playing
// The parent times the launch to the child's first paint, lets the child settle,
// then counts the context switches of all its threads (/proc/PID/task/*/status)
// over ten seconds and reads its resident memory at the end. On a sound server started by
// tests/stack/pulse-session or pipewire-session (POPURAN_SERVER_PIDS), the server's
// wake-ups and CPU time are counted beside the game's over the same ten seconds.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/clock_random.h"
#include "core/session.h"
#include "app/first_paint.h"
#include "ui/fonts.h"
#include "app/navigator.h"
#include "sound/sdlsound.h"

namespace {

constexpr int kWindowMs = 10000;

struct Case {
  const char* flag;
  const char* name;
  int settleMs;  // after the first paint, before counting
};
// The main window's greeting plays about a second; the device then closes after its idle time.
const Case kCases[] = {
    {"--bare", "bare window", 2000},
    {"--title", "title window", 2000},
    {"--main", "main window", 2000 + static_cast<int>(popuran::kIdleClose.count()) + 1500},
    {"--briefing", "contest, before Start", 3000},
    {"--song", "contest, song playing", 3000},
};

int child(int argc, char** argv, const char* flag) {
  const bool bare = std::strcmp(flag, "--bare") == 0;
  if (!bare) popuran::mapGothicFaces();
  QApplication app(argc, argv);
  const auto painted = [] {
    std::printf("painted\n");
    std::fflush(stdout);
  };
  if (bare) {
    auto* window = new QWidget;
    popuran::afterFirstPaint(*window, painted);
    window->show();
    return app.exec();
  }
  const std::string folder = QDir(QStringLiteral(POPURAN_PROGRAM_DIR)).absolutePath().toStdString() + "/";
  popuran::ClockRandom random;
  popuran::SdlSound sound(folder);
  popuran::Session session{{}, random, sound};
  session.state.apppath = folder;
  popuran::Navigator navigator(session);
  if (std::strcmp(flag, "--title") == 0) {
    navigator.start();
  } else if (std::strcmp(flag, "--main") == 0) {
    session.state.namae = "愛野  ドル子";
    session.state.sikin = 500;
    navigator.openMain();
  } else {
    session.state.namae = "愛野  ドル子";
    navigator.openContest();  // --briefing and --song
  }
  QWidget* window = navigator.current();
  if (!window) return 1;
  popuran::afterFirstPaint(*window, [&sound, window, painted, flag] {
    painted();
    sound.start();  // as main() does after the title's first paint
    if (std::strcmp(flag, "--song") == 0) {
      // Start, after a briefing of a second.
      QTimer::singleShot(1000, window, [window] {
        if (auto* start = window->findChild<QPushButton*>(QStringLiteral("Command1"))) start->click();
      });
    }
  });
  return app.exec();
}

// Voluntary and involuntary context switches of every thread of a process.
long long contextSwitches(qint64 pid) {
  long long total = 0;
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile status(tasks.filePath(task) + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
        total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
  }
  return total;
}

// CPU time (user and system) of a process so far, in ms.
double cpuMs(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QByteArray line = stat.readAll();
  // Fields after the command's closing bracket: state is the 3rd, utime the 14th.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return 0;
  return (fields[11].toDouble() + fields[12].toDouble()) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The sound server's processes, as the session scripts name them.
std::vector<qint64> serverPids() {
  std::vector<qint64> pids;
  for (const QByteArray& pid : qgetenv("POPURAN_SERVER_PIDS").split(' '))
    if (!pid.isEmpty()) pids.push_back(pid.toLongLong());
  return pids;
}

double residentMiB(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
  return 0;
}

struct Figures {
  std::vector<double> paintMs, wakeups, cpu, mib, serverWakeups, serverCpu;
};

void measure(const Case& c, Figures& into) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(c.flag)});
  while (!p.canReadLine() && p.waitForReadyRead(10000)) {
  }
  into.paintMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
  QThread::msleep(static_cast<unsigned long>(c.settleMs));
  const std::vector<qint64> servers = serverPids();
  auto serverSwitches = [&] {
    long long n = 0;
    for (qint64 pid : servers) n += contextSwitches(pid);
    return n;
  };
  auto serverCpu = [&] {
    double ms = 0;
    for (qint64 pid : servers) ms += cpuMs(pid);
    return ms;
  };
  const long long before = contextSwitches(p.processId());
  const double cpuBefore = cpuMs(p.processId());
  const long long serverBefore = serverSwitches();
  const double serverCpuBefore = serverCpu();
  QThread::msleep(kWindowMs);
  const long long after = contextSwitches(p.processId());
  into.wakeups.push_back(static_cast<double>(after - before) * 1000.0 / kWindowMs);
  into.cpu.push_back((cpuMs(p.processId()) - cpuBefore) * 100.0 / kWindowMs);
  into.serverWakeups.push_back(static_cast<double>(serverSwitches() - serverBefore) * 1000.0 / kWindowMs);
  into.serverCpu.push_back((serverCpu() - serverCpuBefore) * 100.0 / kWindowMs);
  into.mib.push_back(residentMiB(p.processId()));
  p.kill();
  p.waitForFinished(5000);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  for (const Case& c : kCases)
    if (argc > 1 && std::strcmp(argv[1], c.flag) == 0) return child(argc, argv, c.flag);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

  QCoreApplication app(argc, argv);
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  std::printf("SDL_AUDIODRIVER=%s, QT_QPA_PLATFORM=%s, medians of %d runs\n", driver ? driver : "(default)",
              std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "(default)", runs);
  Figures figures[std::size(kCases)];
  // Interleaved so a busy machine weighs on all alike.
  for (int run = 0; run < runs; ++run)
    for (std::size_t i = 0; i < std::size(kCases); ++i) measure(kCases[i], figures[i]);

  const Figures& bare = figures[0];
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const Figures& f = figures[i];
    std::printf("%-22s first paint %6.1f ms (%.2f x bare)  wake-ups %6.1f /s  CPU %4.1f %%  resident %6.1f MiB (bare %+.1f)",
                kCases[i].name, median(f.paintMs), median(f.paintMs) / median(bare.paintMs), median(f.wakeups),
                median(f.cpu), median(f.mib), median(f.mib) - median(bare.mib));
    if (!serverPids().empty())
      std::printf("  server: wake-ups %6.1f /s  CPU %4.1f %%", median(f.serverWakeups), median(f.serverCpu));
    std::printf("\n");
  }
  std::printf("goals: title and main window <= bare + 25 MiB and <= 1 wake-up/s; song <= bare + 45 MiB;\n"
              "       title's first paint <= 1.3 x bare\n");
  return 0;
}
