// Plays one contest at the real 5050 ms interval and prints each tick's offset from
// Start + k * 5050 ms. Takes 71 s. Not a test.
// With --play DIR it also presses every beat, goes on through the results and the
// ending, and saves pictures of each window at its main moments into DIR.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/clock_random.h"
#include "contest/ending.h"
#include "contest/ranku.h"
#include "tests/fakes/recording_sound.h"
#include "contest/uta.h"
#include "app/navigator.h"

namespace {

// Clicks the child button whose object name is `name`.
void click(QWidget* w, const char* name) { w->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }

}  // namespace

int main(int argc, char** argv) {
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
  QApplication app(argc, argv);
  // Play mode needs exactly two arguments, "--play DIR"; otherwise grab does nothing.
  const bool play = argc == 3 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--play");
  const QDir out(play ? QString::fromLocal8Bit(argv[2]) : QString());
  const auto grab = [&](QWidget* w, const char* name) {
    // Saves a PNG named after the moment, such as DIR/2_singing.png.
    if (play) w->grab().save(out.filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
  };

  popuran::testing::RecordingSound sound;
  popuran::ClockRandom random;
  popuran::Session session{popuran::Module1{}, random, sound};
  session.state.nama = "ドル子";
  session.state.myouji = "愛野";
  session.state.namae = "愛野  ドル子";
  session.state.kaigyou = popuran::kCrLf;
  session.state.miryoku = 45;
  session.state.kasyouryoku = 30;

  constexpr qint64 kInterval = 5050;
  // Entry k-1 is the button pressed after tick k, for ticks 1 to 13; nullptr means no press on
  // that tick.
  const char* beat[] = {"Command3", nullptr,    "Command5", "Command2", "Command5", "Command2", "Command5",
                        "Command2", "Command3", nullptr,    "Command3", "Command4", "Command3"};
  popuran::Navigator flow(session);
  flow.openContest();
  // openContest shows a uta window in front, so current() returns that window.
  auto* window = qobject_cast<popuran::uta*>(flow.current());
  QElapsedTimer clock;
  qint64 worst = 0;
  qint64 firstOffset = 0;
  qint64 lastOffset = 0;
  QObject::connect(window, &popuran::uta::ticked, [&](int k) {
    // The offset from the ideal tick time. For example, tick 3 seen at 15.2 s gives 15 200 000 000
    // − 3 × 5050 × 1 000 000 = +50 000 000 ns, printed as +50.000 ms.
    const qint64 offset = clock.nsecsElapsed() - k * kInterval * 1000000;
    std::printf("tick %2d  offset %+8.3f ms\n", k, offset / 1e6);
    std::fflush(stdout);
    worst = std::max(worst, std::abs(offset));
    if (k == 1) firstOffset = offset;
    lastOffset = offset;
    if (!play || k > 13 || !beat[k - 1]) return;
    // k is captured by value because the press happens 300 ms later, after this handler has
    // returned.
    QTimer::singleShot(300, window, [&, k] {
      click(window, beat[k - 1]);
      if (k == 5) grab(window, "2_singing");
    });
  });

  // The results' message box, then the results and the ending, as they come.
  int endingPage = 0;
  QTimer closer;
  // Polls every 500 ms and handles only one window per poll: a modal box first, then the results,
  // then the ending pages.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      grab(box, "3_message");
      box->done(QMessageBox::Yes);
      return;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // Hidden top-level windows are skipped, so only the window in front gets clicked.
      if (!w->isVisible()) continue;
      if (qobject_cast<popuran::ranku*>(w)) {
        grab(w, "4_results");
        click(w, "Command1");
        return;
      }
      if (qobject_cast<popuran::ending*>(w)) {
        grab(w, qPrintable(QStringLiteral("5_ending_%1").arg(endingPage++)));
        click(w, "Command1");
        return;
      }
    }
  });
  closer.start(500);

  window->show();
  QTimer::singleShot(500, window, [&] {
    grab(window, "1_briefing");
    // The clock starts at the click on Command1, so the offset of tick k is measured from Start
    // plus k intervals.
    clock.start();
    click(window, "Command1");
    if (play) QTimer::singleShot(100, window, [&] { grab(window, "1_start"); });
  });
  // Returns once the navigator ends the run; by default its exitRun calls QCoreApplication::exit.
  const int status = app.exec();
  // The drift is the last tick's offset minus the first tick's offset.
  std::printf("largest offset %.3f ms, drift tick 1 to 14 %+.3f ms, final score %d, ending pages %d\n",
              worst / 1e6, (lastOffset - firstOffset) / 1e6, session.state.tokuten, endingPage);
  for (const std::string& call : sound.calls) std::printf("sound: %s\n", call.c_str());
  return status;
}
