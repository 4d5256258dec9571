// What the window tests share: a session on fakes, synthetic sheets for MADO, a
// snapshot of the main window's display and helpers for modal windows.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

#include "core/session.h"
#include "tests/fakes/recording_sound.h"
#include "tests/fakes/scripted_random.h"
#include "ui/hanabo.h"
#include "ui/midasi.h"
#include "app/navigator.h"

namespace popuran::testing {

// Closes every window a test left open and lets the deferred deletes run.
inline void closeAllWindows() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Visible top-level windows of one kind.
template <typename W>
QList<W*> openWindows() {
  QList<W*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<W*>(w); window && window->isVisible()) found << window;
  return found;
}

// A session on fakes with the real navigator, whose end of the run is only recorded;
// the windows a test leaves open are closed while it still lives.
struct TestRun {
  TestRun() = default;
  TestRun(const TestRun&) = delete;
  // Ending the run first lets windows that refuse a plain close (the title) go too,
  // before the navigator they ask goes.
  ~TestRun() {
    flow.endRun(EXIT_SUCCESS);
    closeAllWindows();
  }

  ScriptedRandom random;
  RecordingSound sound;
  Session session{{}, random, sound};
  std::vector<int> exits;  // exit codes the run ended with
  Navigator flow{session, [this](int code) { exits.push_back(code); }};
  bool played(const std::string& call) const {
    for (const std::string& c : sound.calls)
      if (c == call) return true;
    return false;
  }
};

// The run's title window, shown by the navigator.
inline QPointer<midasi> startTitle(TestRun& run) {
  run.flow.start();
  return qobject_cast<midasi*>(run.flow.current());
}

// Each quadrant of each sheet in its own colour, so a picture tells where it came from.
inline QRgb quadrantColour(Sheet sheet, int bangou) {
  return qRgb(40 + 200 * static_cast<int>(sheet) / kSheetCount, 50 * bangou, 7);
}

inline QImage syntheticSheet(Sheet sheet) {
  QImage image(640, 480, QImage::Format_RGB32);
  // 4 top left, 3 top right, 2 bottom left, 1 bottom right.
  const int at[5][2] = {{0, 0}, {320, 240}, {0, 240}, {320, 0}, {0, 0}};
  for (int q = 1; q <= 4; ++q) {
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) image.setPixel(at[q][0] + x, at[q][1] + y, quadrantColour(sheet, q));
  }
  return image;
}

inline void useSyntheticSheets(hanabo& window) {
  for (Sheet sheet : kHanaboSheets) window.form().MADO->setSheet(sheet, syntheticSheet(sheet));
}

// "C2 4" for a picture copied from there, "" for anything else.
inline std::string pictureShown(const hanabo& window) {
  const QImage& work = window.form().MADO->work();
  if (work.isNull()) return "";
  const QRgb pixel = work.pixel(work.width() / 2, work.height() / 2);
  for (Sheet sheet : kHanaboSheets)
    for (int q = 1; q <= 4; ++q)
      if (pixel == quadrantColour(sheet, q)) return std::string(sheetName(sheet)) + " " + std::to_string(q);
  return "";
}

// What the player sees on the main window, as text.
struct Shown {
  std::string picture, message, name, sikin, miryoku, tairyoku, kasyouryoku, month, week;
  bool operator==(const Shown&) const = default;
};

inline Shown shownOn(const hanabo& window) {
  const auto& f = window.form();
  auto t = [](const QLabel* l) { return l->text().toStdString(); };
  return {pictureShown(window), f.info->toPlainText().toStdString(), t(f.LNAMAE), t(f.LSI), t(f.LSU),
          t(f.LTA), t(f.LKA), t(f.LTU), t(f.LSY)};
}

inline std::string describe(const Shown& d) {
  return "picture[" + d.picture + "] message[" + d.message + "] name[" + d.name + "] attributes[" +
         d.sikin + "|" + d.miryoku + "|" + d.tairyoku + "|" + d.kasyouryoku + "] calendar[" + d.month +
         "|" + d.week + "]";
}

// Calls respond with the next modal window once it is up (message box, name entry).
inline void whenModal(std::function<void(QWidget*)> respond) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, respond] {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      timer->stop();
      timer->deleteLater();
      respond(modal);
    }
  });
  timer->start(5);
}

// Accepts the next message box and keeps its text.
inline void acceptMessageBox(QString* text) {
  whenModal([text](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (text) *text = box->text();
      box->accept();
    }
  });
}

// Object names along the Tab key's path, from start.
inline QStringList tabPath(QWidget* start, int count) {
  QStringList names;
  for (QWidget* w = start; names.size() < count; w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus) names << w->objectName();
    if (w->nextInFocusChain() == start) break;
  }
  return names;
}

// Visible main windows.
inline QList<hanabo*> mainWindows() { return openWindows<hanabo>(); }

}  // namespace popuran::testing
