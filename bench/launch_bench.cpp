// Measures the start of the game and a week's command, beside a bare Qt window.
//   launch_bench [runs]   prints the medians; not a test, nothing is asserted.
// Each launch is a fresh process, timed from its start to the first paint of its
// window, with its peak resident memory: this program as a bare window, as one drawing
// the title's texts, as the title window alone (no sound), and the real program
// (popuran beside it, which reports its first paint on POPURAN_FIRST_PAINT_FD).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "core/clock_random.h"
#include "ui/fonts.h"
#include "ui/hanabo.h"
#include "ui/midasi.h"
#include "app/navigator.h"
#include "tests/fakes/null_sound.h"

namespace {

long peakKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLong();
  return 0;
}

// Ends the process at the window's first paint, reporting the peak memory.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      QMetaObject::invokeMethod(qApp, [] {
        std::printf("%ld\n", peakKiB());
        std::fflush(stdout);
        std::_Exit(0);
      }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool done_ = false;
};

enum class Mode { Bare, Button, Text, Title };

int child(int argc, char** argv, Mode mode) {
  const bool title = mode == Mode::Title;
  if (title) popuran::mapGothicFaces();
  QApplication app(argc, argv);
  popuran::ClockRandom random;
  popuran::NullSound sound;
  popuran::Session session{{}, random, sound};
  FirstPaint watch;
  popuran::Navigator flow(session);
  QWidget* window = nullptr;
  if (title) {
    window = new popuran::midasi(session, flow);
  } else {
    window = new QWidget;
    // The same bare window with one line of text: what the fonts alone cost.
    if (mode == Mode::Button) new QPushButton(QStringLiteral("ＮＥＷ"), window);
    if (mode == Mode::Text) {
      // The title's texts, in Qt's own fonts, where the title has them.
      window->resize(480, 337);
      const std::pair<QString, QRect> buttons[] = {{QStringLiteral("ＮＥＷ"), {120, 280, 73, 33}},
                                                  {QStringLiteral("ＬＯＡＤ"), {280, 280, 73, 33}}};
      for (const auto& [text, at] : buttons) (new QPushButton(text, window))->setGeometry(at);
      const std::pair<QString, QRect> labels[] = {{QStringLiteral("ﾃｽﾄﾊﾞｰｼﾞｮﾝ"), {360, 8, 116, 21}},
                                                 {QStringLiteral("このソフトはフリーソフトです。"), {8, 320, 152, 12}},
                                                 {QStringLiteral("(C) ポプラン！制作室  無断転載禁止"), {230, 320, 241, 17}}};
      for (const auto& [text, at] : labels) (new QLabel(text, window))->setGeometry(at);
    }
  }
  window->installEventFilter(&watch);
  window->show();
  return app.exec();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Launches {
  std::vector<double> ms, mib;
};

void launch(const QString& mode, Launches& into) {
  QProcess p;
  QElapsedTimer clock;
  clock.start();
  p.start(QCoreApplication::applicationFilePath(), {mode});
  p.waitForFinished(10000);
  into.ms.push_back(clock.nsecsElapsed() / 1e6);
  into.mib.push_back(p.readAllStandardOutput().trimmed().toDouble() / 1024.0);
}

// The real program, in a scratch folder, to its title's first paint.
void launchGame(Launches& into) {
  QTemporaryDir scratch;
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("POPURAN_FIRST_PAINT_FD"), QStringLiteral("1"));
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(scratch.path());
  QElapsedTimer clock;
  clock.start();
  p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/popuran"), {});
  while (!p.canReadLine() && p.waitForReadyRead(10000)) {
  }
  into.ms.push_back(clock.nsecsElapsed() / 1e6);
  QFile status(QStringLiteral("/proc/%1/status").arg(p.processId()));
  if (status.open(QIODevice::ReadOnly))
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmHWM:")) into.mib.push_back(line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0);
  p.kill();
  p.waitForFinished(5000);
}

struct WeeklyTimes {
  double command;      // the click: rules and widget updates
  double withRepaint;  // the click and the window painted
};

WeeklyTimes weeklyCommand(int runs) {
  popuran::ClockRandom random;
  popuran::NullSound sound;
  popuran::Session session{{}, random, sound};
  session.state.sikin = 500;
  session.state.namae = "愛野  ドル子";
  popuran::Navigator flow(session);
  auto* window = new popuran::hanabo(session, flow);
  window->load();
  window->show();
  QApplication::processEvents();
  auto* button = window->findChild<QPushButton*>(QStringLiteral("BYA"));
  std::vector<double> commands, painted;
  for (int i = 0; i < runs; ++i) {
    session.state.syuu = 5;  // never the year's end
    QElapsedTimer clock;
    clock.start();
    button->click();
    commands.push_back(clock.nsecsElapsed() / 1e6);
    window->repaint();
    painted.push_back(clock.nsecsElapsed() / 1e6);
  }
  return {median(commands), median(painted)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && qstrcmp(argv[1], "--bare") == 0) return child(argc, argv, Mode::Bare);
  if (argc > 1 && qstrcmp(argv[1], "--button") == 0) return child(argc, argv, Mode::Button);
  if (argc > 1 && qstrcmp(argv[1], "--text") == 0) return child(argc, argv, Mode::Text);
  if (argc > 1 && qstrcmp(argv[1], "--title") == 0) return child(argc, argv, Mode::Title);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

  popuran::mapGothicFaces();
  QApplication app(argc, argv);
  Launches bare, button, text, title, game;
  // Interleaved so a busy machine weighs on all alike.
  for (int i = 0; i < runs; ++i) {
    launch(QStringLiteral("--bare"), bare);
    launch(QStringLiteral("--button"), button);
    launch(QStringLiteral("--text"), text);
    launch(QStringLiteral("--title"), title);
    launchGame(game);
  }
  const auto row = [runs](const char* name, const Launches& l) {
    std::printf("launch to first paint, median of %d, %-22s %6.1f ms  %5.1f MiB peak\n", runs, name,
                median(l.ms), median(l.mib));
  };
  row("bare window:", bare);
  row("bare window + button:", button);
  row("bare window + texts:", text);
  row("title window alone:", title);
  row("the program:", game);
  std::printf("  title / bare: time %.2f (goal <= 1.30), memory +%.1f MiB (goal <= 25)\n",
              median(title.ms) / median(bare.ms), median(title.mib) - median(bare.mib));
  std::printf("  title / bare + button: time %.2f\n", median(title.ms) / median(button.ms));
  std::printf("  program / bare + texts: time %.2f (goal <= 1.30), memory +%.1f MiB\n",
              median(game.ms) / median(text.ms), median(game.mib) - median(text.mib));
  const WeeklyTimes weekly = weeklyCommand(500);
  std::printf("weekly command, median of 500: %.3f ms (goal <= 1); with the window repainted: %.3f ms\n",
              weekly.command, weekly.withRepaint);
  return 0;
}
