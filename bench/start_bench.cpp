// Start heard, in the real contest window: its Start key pressed through the X
// server (XTest) after a briefing, against the song's first sound at the sound
// server's null sink. Run under tests/stack/x11-session and pulse-session or
// pipewire-session:
//   x11-session -- pulse-session -- start_bench [presses]
// Each press is a fresh contest window: it prepares its song, its device closes,
// then Z is pressed; the window closes again (midistop) before the next.
#include <SDL.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "app/navigator.h"
#include "bench/monitor_recorder.h"
#include "core/clock_random.h"
#include "core/session.h"
#include "sound/sdlsound.h"
#include "tests/contest/x_keys.h"

namespace {

void waitFor(const std::function<bool()>& ready, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!ready() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (!popuran::bench::MonitorRecorder::available() || QGuiApplication::platformName() != QLatin1String("xcb")) {
    std::fprintf(stderr, "start_bench: run it under tests/stack/x11-session and a sound session\n");
    return 2;
  }
  const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const std::string folder = QDir(QStringLiteral(POPURAN_PROGRAM_DIR)).absolutePath().toStdString() + "/";
  popuran::ClockRandom random;
  popuran::SdlSound sound(folder);
  popuran::Session session{{}, random, sound};
  session.state.apppath = folder;
  session.state.namae = "愛野  ドル子";
  // A run ends with its last window: each press gets a run of its own.
  std::unique_ptr<popuran::Navigator> navigator;
  sound.start();
  popuran::bench::MonitorRecorder monitor;
  monitor.attach(3.0);
  XKeys keys;
  std::vector<double> heard;
  std::printf("audio driver %s\n", SDL_GetCurrentAudioDriver());
  for (int i = 0; i < presses; ++i) {
    navigator = std::make_unique<popuran::Navigator>(session, [](int) {});
    navigator->openContest();
    QWidget* window = navigator->current();
    if (!window) return 1;
    waitFor([&] { return window->windowHandle() && window->windowHandle()->isExposed() && window->isActiveWindow(); },
            5000);
    // The briefing: the song prepared and the device closed again.
    waitFor([&] { return sound.isPrepared() && !sound.isOpen(); }, 5000);
    waitFor([] { return false; }, 300 + i * 7 % 17);
    const long long frame = monitor.frameNow();
    const auto pressed = popuran::bench::MonitorRecorder::Clock::now();
    keys.send('z', true);
    keys.send('z', false, 30);
    keys.flush();
    double at = popuran::bench::MonitorRecorder::kNever;
    waitFor([&] { return (at = monitor.heardAfter(frame, pressed, 300, 0)) != popuran::bench::MonitorRecorder::kNever; },
            2000);
    if (at != popuran::bench::MonitorRecorder::kNever) heard.push_back(at);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    waitFor([&] { return !sound.isOpen(); }, 5000);
  }
  std::sort(heard.begin(), heard.end());
  if (heard.empty()) {
    std::printf("Start key to the song heard at the monitor: never heard in %d presses\n", presses);
  } else {
    std::printf("Start key to the song heard at the monitor, %zu of %d presses: min %.1f ms, median %.1f ms, "
                "max %.1f ms (limit 30)\n",
                heard.size(), presses, heard.front(), heard[heard.size() / 2], heard.back());
  }
  return 0;
}
