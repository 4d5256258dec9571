// What the contest, results and ending tests share: a run on fakes, message box
// answers, and the paste check of the boxes the player may type into.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/navigator.h"
#include "core/session.h"
#include "tests/fakes/recording_sound.h"
#include "tests/fakes/scripted_random.h"

namespace popuran::testing {

inline QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Answers the next message box with No, noting what it showed and what stood behind it.
class BoxAnswerer : public QObject {
 public:
  BoxAnswerer() {
    connect(&poll_, &QTimer::timeout, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      ++shown;
      title = box->windowTitle();
      text = box->text();
      hasYesNo = box->button(QMessageBox::Yes) && box->button(QMessageBox::No);
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != box && w->isVisible()) ++windowsBehind;
      }
      box->done(QMessageBox::No);
    });
    poll_.start(5);
  }
  int shown = 0;
  int windowsBehind = 0;
  bool hasYesNo = false;
  QString title, text;

 private:
  QTimer poll_;
};

template <typename W>
W* openWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return found;
  }
  return nullptr;
}

inline void closeAll() {
  for (QWidget* w : QApplication::topLevelWidgets()) w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void click(QWidget& w, const char* name) { w.findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
inline QString info(QWidget& w) { return w.findChild<QPlainTextEdit*>(QStringLiteral("info"))->toPlainText(); }

// A session on fakes, a player named 愛野 ドル子, ten draws queued, and the real
// navigator, whose end of the run is only recorded.
struct ContestRun {
  RecordingSound sound;
  ScriptedRandom random;
  Session session{Module1{}, random, sound};
  std::vector<int> exits;
  std::optional<Navigator> navigator;  // fresh for each test: a test may end its run
  Navigator& flow() { return *navigator; }

  void reset() {
    session.state = Module1{};
    session.state.nama = "ドル子";
    session.state.myouji = "愛野";
    session.state.namae = "愛野  ドル子";
    session.state.kaigyou = kCrLf;
    sound.calls.clear();
    while (random.left() > 0) random.draw();
    for (double r : {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95}) random.push(r);
    random.reseeds = 0;
    exits.clear();
    navigator.emplace(session, [this](int code) { exits.push_back(code); });
  }
};

// What the clipboard holds for a paste row: "" nothing, "image" no text, else the text.
// Returns the text a paste should insert.
inline QString fillClipboard(const QString& clipboard) {
  QClipboard* board = QGuiApplication::clipboard();
  board->clear();
  if (clipboard == "image") {
    auto* data = new QMimeData;
    data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    board->setMimeData(data);
    return {};
  }
  if (!clipboard.isEmpty()) board->setText(clipboard);
  return clipboard;
}

inline void addPasteRows() {
  QTest::addColumn<QString>("clipboard");
  QTest::newRow("empty") << "";
  QTest::newRow("image only") << "image";
  QTest::newRow("text") << "ファン";
}

// Hands the box what X11's clipboard gives when nothing was copied.
template <typename Box>
struct NullPaste : Box {
  static void into(Box* box) { (box->*&NullPaste::insertFromMimeData)(nullptr); }
};

// Pastes, then types, into box; the offscreen clipboard is never null, X11's is when
// nothing was copied, so a null paste is handed over directly too. Guarded is the box
// as the class that filters pastes (nullptr when it is not one).
template <typename Box, typename Guarded>
void checkTypingBox(QWidget& window, Box* box, Guarded* guarded, const QString& pasted) {
  QVERIFY(guarded);
  NullPaste<Guarded>::into(guarded);
  window.show();
  box->setFocus();
  box->moveCursor(QTextCursor::End);
  const QString before = box->toPlainText();
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(box->toPlainText(), before + pasted);
  QTest::keyClicks(box, QStringLiteral("xy"));
  QCOMPARE(box->toPlainText(), before + pasted + QStringLiteral("xy"));
}

}  // namespace popuran::testing
