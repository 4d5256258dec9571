// Plays one contest at the real 5050 ms interval without pressing anything and prints
// each tick's offset from Start + k * 5050 ms. Takes 71 s. Not a test.
#include <QApplication>
#include <QPushButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "ranku.h"
#include "recording_sound.h"
#include "uta.h"

namespace {

class LocalRandom : public popuran::RandomSource {
 public:
  // Scales a 24-bit integer into [0, 1): the largest draw, 16777215, gives 16777215 / 16777216,
  // just under 1.
  double draw() override { return std::uniform_int_distribution<int>(0, 16777215)(engine_) / 16777216.0; }
  void reseedFromClock() override { engine_.seed(static_cast<unsigned>(std::rand())); }

 private:
  // A fixed seed makes each run draw the same sequence, so runs stay comparable.
  std::mt19937 engine_{5050};
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  popuran::testing::RecordingSound sound;
  LocalRandom random;
  popuran::Session session{popuran::Module1{}, random, sound};
  session.state.nama = "ドル子";
  session.state.namae = "愛野  ドル子";
  session.state.kaigyou = popuran::kCrLf;

  constexpr qint64 kInterval = 5050;
  auto* window = new popuran::uta(session);
  QElapsedTimer clock;
  qint64 worst = 0;
  qint64 firstOffset = 0;
  qint64 lastOffset = 0;
  QObject::connect(window, &popuran::uta::ticked, [&](int k) {
    // The offset is in nanoseconds; for example, tick 2 arriving at 10,103,000,000 ns gives
    // 10,103,000,000 − 2 × 5050 × 1,000,000 = +3 ms.
    const qint64 offset = clock.nsecsElapsed() - k * kInterval * 1000000;
    std::printf("tick %2d  offset %+8.3f ms\n", k, offset / 1e6);
    std::fflush(stdout);
    worst = std::max(worst, std::abs(offset));
    // Tick 1's offset is kept so the drift printed at the end is the last offset minus the first.
    if (k == 1) firstOffset = offset;
    lastOffset = offset;
  });
  // The results' message box and window: answer and close them as they come.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    // Answers the results' message box with Yes so the run goes on unattended.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Yes);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<popuran::ranku*>(w) && w->isVisible()) w->close();
    }
  });
  closer.start(200);

  window->show();
  QTimer::singleShot(500, window, [&] {
    // The clock starts just before Start is clicked, so tick k is measured against k × 5050 ms
    // from that click.
    clock.start();
    window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
  });
  const int status = app.exec();
  std::printf("largest offset %.3f ms, drift tick 1 to 14 %+.3f ms, final score %d\n", worst / 1e6,
              (lastOffset - firstOffset) / 1e6, session.state.tokuten);
  return status;
}
