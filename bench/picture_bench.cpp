// Times the picture window: loading the main window's two sheets, and gcopy per call,
// counting heap allocations made by gcopy. Prints the figures; not a test.
#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "ui/picturewindow.h"

// Count every heap block handed out, by standing in front of glibc's allocator.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}
namespace {
std::atomic<long> allocations{0};
}
extern "C" void* malloc(size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}

using popuran::PictureWindow;
using popuran::Sheet;

namespace {

void run(int scale) {
  constexpr int kLoads = 20;
  QElapsedTimer timer;
  qint64 loadNs = 0;
  for (int i = 0; i < kLoads; ++i) {
    PictureWindow mado;
    timer.start();
    mado.loadSheets({Sheet::C2, Sheet::C1}, scale);
    loadNs += timer.nsecsElapsed();
  }

  qint64 decodeNs = 0;
  for (int i = 0; i < kLoads; ++i) {
    timer.start();
    QImage sheet(scale == 2 ? ":/pictures/C2@2x.png" : ":/pictures/C2.png");
    decodeNs += timer.nsecsElapsed();
  }

  PictureWindow mado;
  mado.loadSheets({Sheet::C2, Sheet::C1}, scale);
  const bool bothLoaded = !QImage(":/pictures/C1.png").isNull();
  mado.gcopy(Sheet::C2, 4);  // warm the caches
  constexpr int kCalls = 20000;
  // Cycling through all eight quadrants of both sheets defeats the caches, as a
  // click now and then does; repeating one quadrant shows the warm figure.
  const long before = allocations.load();
  timer.start();
  for (int i = 0; i < kCalls; ++i) mado.gcopy(i % 2 ? Sheet::C1 : Sheet::C2, 4 - i / 2 % 4);
  const qint64 coldNs = timer.nsecsElapsed();
  timer.start();
  for (int i = 0; i < kCalls; ++i) mado.gcopy(Sheet::C2, 3);
  const qint64 warmNs = timer.nsecsElapsed();
  const long during = allocations.load() - before;

  std::printf("%dx: decode C2 alone %.2f ms; load C2+C1 %.2f ms (mean of %d)%s\n", scale,
              decodeNs / 1e6 / kLoads, loadNs / 1e6 / kLoads, kLoads,
              bothLoaded ? "" : " [sheets missing]");
  std::printf("%dx: gcopy %.2f us per call cycling 8 quadrants, %.2f us repeating one; "
              "%ld allocations in %d calls\n",
              scale, coldNs / 1e3 / kCalls, warmNs / 1e3 / kCalls, during, 2 * kCalls);
}

// The picture window shown at the screen's scale (QT_SCALE_FACTOR): a repaint with
// nothing changed, and a gcopy with its repaint, as a click gives.
void paintCost() {
  PictureWindow mado;
  mado.loadSheets({Sheet::C2});
  mado.gcopy(Sheet::C2, 1);
  mado.show();
  while (!mado.windowHandle() || !mado.windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  mado.repaint();
  constexpr int kPaints = 100;
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < kPaints; ++i) mado.repaint();
  const double still = static_cast<double>(clock.nsecsElapsed()) / 1e6 / kPaints;
  clock.restart();
  for (int i = 0; i < kPaints; ++i) {
    mado.gcopy(Sheet::C2, 1 + i % 4);
    mado.repaint();
  }
  const double changed = static_cast<double>(clock.nsecsElapsed()) / 1e6 / kPaints;
  std::printf("scale %.2f: repaint %.2f ms, gcopy + repaint %.2f ms (mean of %d)\n", mado.devicePixelRatioF(), still,
              changed, kPaints);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  run(1);
  run(2);
  paintCost();
  return 0;
}
