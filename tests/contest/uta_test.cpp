// The contest window: what Start, the keys, the buttons and the ticks put on screen and
// what they call. The ticks are laid out on a clock the test moves by hand.
#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <vector>

#include "contest/ranku.h"
#include "contest/uta.h"
#include "core/contest_keys.h"
#include "core/lyrics.h"
#include "core/reports.h"
#include "tests/contest/contest_fixture.h"
#include "ui/message_edit.h"
#include "ui/picturewindow.h"
#include "ui/settings_changed.h"
#include "ui/thumbnail.h"

#ifdef POPURAN_XTEST
#include "tests/contest/x_keys.h"
#endif

using namespace popuran;
using namespace popuran::testing;

namespace {

constexpr auto kNeverTicks = std::chrono::hours(1);
constexpr std::chrono::milliseconds kTick{5050};

// The window's push buttons by where they sit: the four action buttons share a size
// and form a two-by-two block ("top left", ..., "bottom right"); Start is the fifth.
std::map<QString, QPushButton*> buttonsByPlace(QWidget& w) {
  std::map<std::pair<int, int>, std::vector<QPushButton*>> bySize;
  for (auto* b : w.findChildren<QPushButton*>()) bySize[{b->width(), b->height()}].push_back(b);
  std::map<QString, QPushButton*> places;
  for (auto& [size, buttons] : bySize) {
    if (buttons.size() != 4) {
      for (QPushButton* b : buttons) places[QStringLiteral("start")] = b;
      continue;
    }
    auto at = [&w](QPushButton* b) { return b->mapTo(&w, QPoint(0, 0)); };
    std::sort(buttons.begin(), buttons.end(), [&](QPushButton* l, QPushButton* r) {
      return std::pair(at(l).y(), at(l).x()) < std::pair(at(r).y(), at(r).x());
    });
    if (at(buttons[0]).y() != at(buttons[1]).y() || at(buttons[2]).y() != at(buttons[3]).y() ||
        at(buttons[0]).x() != at(buttons[2]).x() || at(buttons[1]).x() != at(buttons[3]).x()) {
      continue;  // not a block: the places stay unfound
    }
    places[QStringLiteral("top left")] = buttons[0];
    places[QStringLiteral("top right")] = buttons[1];
    places[QStringLiteral("bottom left")] = buttons[2];
    places[QStringLiteral("bottom right")] = buttons[3];
  }
  return places;
}

// The times of the presses of one key and whether a later key's release came, as the
// application saw them (each event once, though it passes several filters).
class KeyLog : public QObject {
 public:
  explicit KeyLog(int key, int sentinel) : key_(key), sentinel_(sentinel) { qApp->installEventFilter(this); }
  std::set<quint64> presses;
  bool sentinelSeen = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (event->type() == QEvent::KeyPress && key->key() == key_) presses.insert(key->timestamp());
      if (event->type() == QEvent::KeyRelease && key->key() == sentinel_) sentinelSeen = true;
    }
    return false;
  }

 private:
  int key_, sentinel_;
};

}  // namespace

class UtaTest : public QObject {
  Q_OBJECT

 private:
  ContestRun run;
  RecordingSound& sound = run.sound;
  Session& session = run.session;
  std::vector<int>& exits = run.exits;
  Navigator& flow() { return run.flow(); }
  std::chrono::nanoseconds now{std::chrono::hours(5)};  // the contest's clock

  // Each tick's deadline reached on the test's clock, then its timer fired, until the
  // 14th closes the window.
  void playTicks(uta& window) {
    QPointer<uta> w = &window;
    for (int k = 1; k <= 14 && w; ++k) {
      now += kTick;
      tick(*w);
    }
  }

  // A contest window on the test's clock.
  void onClock(uta& w, std::chrono::milliseconds interval) {
    w.setTickInterval(interval);
    w.setClock([this] { return now; });
  }

  // Fires Timer1 at the next turn of the event loop instead of at its deadline. The
  // wait's limit only guards against a hang.
  static void tick(uta& w) {
    QSignalSpy ticked(&w, &uta::ticked);
    w.findChild<QTimer*>(QStringLiteral("Timer1"))->start(0);
    QVERIFY(ticked.wait(60000));
  }
  static QString lyric(uta& w) { return w.findChild<QLabel*>(QStringLiteral("labkasi"))->text(); }
  static QImage shown(QWidget& w, const char* name = "MADO") {
    return w.findChild<PictureWindow*>(QString::fromLatin1(name))->work();
  }
  static QImage quadrant(Sheet sheet, int bangou) {
    PictureWindow reference;
    reference.loadSheets({sheet});
    reference.gcopy(sheet, bangou);
    return reference.work();
  }

 private slots:
  void init() {
    run.reset();
    now = std::chrono::hours(5);
  }
  void cleanup() { closeAll(); }

  // The briefing, the lyric label or the first picture wrong at open.
  void opensOnTheBriefing() {
    uta w(session, flow());
    QCOMPARE(info(w), QStringLiteral("マネージャー「ドル子ちゃん！。いよいよ年末の歌唱大賞がはじまるよ。"
                                     "歌のタイミングに合わせてアクションボタンを押すんだよ」\n\nドル子「はいっ、がんばります」"));
    QVERIFY(lyric(w).isEmpty());
    QCOMPARE(shown(w), quadrant(Sheet::C3, 4));
    // The song loads during the briefing, so Start can play it at once.
    QCOMPARE(sound.calls, std::vector<std::string>{"midiprepare yume.Mid"});
    QCOMPARE(w.findChild<QPushButton*>(QStringLiteral("Command3"))->icon().actualSize(QSize(64, 48)), QSize(64, 48));
    // On Start, not in the message box, whose caret would blink while the player reads.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), w.findChild<QPushButton*>(QStringLiteral("Command1")));
  }

  // A contest key that presses another button than the one in its place on screen,
  // presses twice, repeats while held, or is lost when the focus is in the message box.
  // The buttons are found by where they sit, not by name.
  void keysPressTheButtonInTheirPlace_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("target");  // widget the key goes to: "uta", a place or a name
    QTest::addColumn<QString>("place");   // of the button it presses; "" for none
    const int pad = Qt::KeypadModifier;
    QTest::newRow("keypad 7") << int(Qt::Key_7) << pad << "uta" << "top left";
    QTest::newRow("keypad 9") << int(Qt::Key_9) << pad << "uta" << "top right";
    QTest::newRow("keypad 1") << int(Qt::Key_1) << pad << "uta" << "bottom left";
    QTest::newRow("keypad 3") << int(Qt::Key_3) << pad << "uta" << "bottom right";
    QTest::newRow("keypad 0") << int(Qt::Key_0) << pad << "uta" << "start";
    QTest::newRow("keypad 7, Num Lock off") << int(Qt::Key_Home) << pad << "uta" << "top left";
    QTest::newRow("keypad 9, Num Lock off") << int(Qt::Key_PageUp) << pad << "uta" << "top right";
    QTest::newRow("keypad 1, Num Lock off") << int(Qt::Key_End) << pad << "uta" << "bottom left";
    QTest::newRow("keypad 3, Num Lock off") << int(Qt::Key_PageDown) << pad << "uta" << "bottom right";
    QTest::newRow("keypad 0, Num Lock off") << int(Qt::Key_Insert) << pad << "uta" << "start";
    QTest::newRow("Q") << int(Qt::Key_Q) << 0 << "uta" << "top left";
    QTest::newRow("W in the message box") << int(Qt::Key_W) << 0 << "info" << "top right";
    QTest::newRow("A on another button") << int(Qt::Key_A) << 0 << "top right" << "bottom left";
    QTest::newRow("S") << int(Qt::Key_S) << 0 << "uta" << "bottom right";
    QTest::newRow("Z") << int(Qt::Key_Z) << 0 << "uta" << "start";
    QTest::newRow("shifted S") << int(Qt::Key_S) << int(Qt::ShiftModifier) << "uta" << "bottom right";
    QTest::newRow("7 above the letters") << int(Qt::Key_7) << 0 << "uta" << "";
    QTest::newRow("keypad 5") << int(Qt::Key_5) << pad << "uta" << "";
    QTest::newRow("Home, not on the keypad") << int(Qt::Key_Home) << 0 << "uta" << "";
    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << "uta" << "";
  }
  void keysPressTheButtonInTheirPlace() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, target);
    QFETCH(QString, place);
    uta w(session, flow());
    onClock(w, kNeverTicks);
    w.show();
    const auto places = buttonsByPlace(w);
    QCOMPARE(places.size(), std::size_t{5});
    QWidget* to = target == "uta"        ? static_cast<QWidget*>(&w)
                  : places.count(target) ? places.at(target)
                                         : w.findChild<QWidget*>(target);
    QVERIFY(to);
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    for (const auto& [where, button] : places) {
      spies.emplace_back(where, std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    }
    const QString before = info(w);
    QTest::keyClick(to, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Held down: the repeats press nothing more.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
    QApplication::sendEvent(to, &repeat);
    for (const auto& [where, spy] : spies) QVERIFY2(spy->count() == (where == place ? 1 : 0), qPrintable(where));
    // Only Start writes to the message box; a key never types into it.
    if (place != "start") QCOMPARE(info(w), before);
  }

  // A remapped button that does not answer to its new key, still answers to its old
  // one, or is named by its old key; the window open while the keys change included.
  void remappedKeysPressTheirButtons_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("name");  // the slot's new key
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("button");  // "" for none
    const int action1 = int(KeySlot::Action1);
    const int start = int(KeySlot::Start);
    QTest::newRow("U for top left") << action1 << "U" << int(Qt::Key_U) << 0 << "Command3";
    QTest::newRow("Q no longer") << action1 << "U" << int(Qt::Key_Q) << 0 << "";
    QTest::newRow("keypad 7 still") << action1 << "U" << int(Qt::Key_7) << int(Qt::KeypadModifier) << "Command3";
    QTest::newRow("Left arrow for Start") << start << "Left" << int(Qt::Key_Left) << 0 << "Command1";
    QTest::newRow("Z no longer") << start << "Left" << int(Qt::Key_Z) << 0 << "";
    QTest::newRow("keypad 5 for Start") << start << "Keypad+5" << int(Qt::Key_5) << int(Qt::KeypadModifier) << "Command1";
    QTest::newRow("5 above the letters is not keypad 5") << start << "Keypad+5" << int(Qt::Key_5) << 0 << "";
  }
  void remappedKeysPressTheirButtons() {
    QFETCH(int, slot);
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, button);
    const Settings before = session.settings;
    uta w(session, flow());
    onClock(w, kNeverTicks);
    w.show();
    session.settings.keys[static_cast<std::size_t>(slot)] = name.toStdString();
    QEvent changed(settingsChangedEvent());
    QCoreApplication::sendEvent(&w, &changed);
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    for (const char* b : {"Command1", "Command2", "Command3", "Command4", "Command5"}) {
      auto* widget = w.findChild<QPushButton*>(QString::fromLatin1(b));
      spies.emplace_back(QString::fromLatin1(b), std::make_unique<QSignalSpy>(widget, &QPushButton::clicked));
    }
    QTest::keyClick(&w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    for (const auto& [b, spy] : spies) QCOMPARE(spy->count(), b == button ? 1 : 0);
    const char* remapped = slot == int(KeySlot::Start) ? "Command1" : "Command3";
    const QString spoken = w.findChild<QPushButton*>(QString::fromLatin1(remapped))->accessibleName();
    QVERIFY2(spoken.contains(QString::fromStdString(keyShownName(name.toStdString()))), qPrintable(spoken));
    QVERIFY2(!spoken.contains(slot == int(KeySlot::Start) ? QStringLiteral("Z") : QStringLiteral("Q")), qPrintable(spoken));
    session.settings = before;
  }

  // A held key that acts again on the window system's repeats, or two quick presses
  // taken for one. On X the server's own auto-repeat holds the key for two seconds;
  // elsewhere the events X sends are replayed: a repeat as a release and a press with
  // one timestamp, which Qt does not always mark as a repeat.
  void aHeldKeyActsOnce() {
    uta w(session, flow());
    onClock(w, kNeverTicks);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QSignalSpy clicked(w.findChild<QPushButton*>(QStringLiteral("Command3")), &QPushButton::clicked);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
#ifdef POPURAN_XTEST
      KeyLog log(Qt::Key_Q, Qt::Key_F12);
      XKeys x;
      QVERIFY(x.ok());
      constexpr unsigned long kQ = 'q', kF12 = 0xffc9;
      x.send(kQ, true);
      x.flush();
      QTest::qWait(2000);  // held
      // Released, then two quick taps 40 ms apart, then a key that marks the end.
      x.send(kQ, false);
      for (int i = 0; i < 2; ++i) {
        x.send(kQ, true, 40);
        x.send(kQ, false, 40);
      }
      x.send(kF12, true, 40);
      x.send(kF12, false);
      x.flush();
      QTRY_VERIFY_WITH_TIMEOUT(log.sentinelSeen, 10000);
      // The server did repeat the key (at its default rate, some 30 times).
      QVERIFY2(log.presses.size() > 10, qPrintable(QString::number(log.presses.size())));
#else
      QSKIP("built without XTest");
#endif
    } else {
      struct Event {
        QEvent::Type type;
        quint64 time;
        bool repeat;
      };
      const Event events[] = {
          {QEvent::KeyPress, 100, false},   {QEvent::KeyRelease, 760, false}, {QEvent::KeyPress, 760, false},
          {QEvent::KeyRelease, 800, true},  {QEvent::KeyPress, 800, true},    {QEvent::KeyRelease, 840, false},
          {QEvent::KeyPress, 840, false},   {QEvent::KeyRelease, 900, false}, {QEvent::KeyPress, 940, false},
          {QEvent::KeyRelease, 980, false}, {QEvent::KeyPress, 1020, false},  {QEvent::KeyRelease, 1060, false},
      };
      for (const Event& e : events) {
        QKeyEvent key(e.type, Qt::Key_Q, Qt::NoModifier, 24, 24, 0, QStringLiteral("q"), e.repeat);
        key.setTimestamp(e.time);
        QApplication::sendEvent(&w, &key);
      }
    }
    QCOMPARE(clicked.count(), 3);
  }

  // A key press scoring differently from a click of its button.
  void aKeyScoresAsItsButtonDoes() {
    uta byKey(session, flow());
    onClock(byKey, kNeverTicks);
    QTest::keyClick(&byKey, Qt::Key_Z);
    tick(byKey);  // tick 1: top left (Command3) scores
    QTest::keyClick(&byKey, Qt::Key_7, Qt::KeypadModifier);
    const Number keyed = session.state.tokuten;
    session.state.tokuten = 0;
    uta byClick(session, flow());
    onClock(byClick, kNeverTicks);
    click(byClick, "Command1");
    tick(byClick);
    click(byClick, "Command3");
    QCOMPARE(keyed, session.state.tokuten);
    QCOMPARE(keyed, Number(kHitBonus - kPressCost));
    QCOMPARE(shown(byKey), shown(byClick));
  }

  // A button whose face is not the pose it shows.
  void buttonFacesMatchTheirPoses() {
    uta w(session, flow());
    const QImage sheet(QStringLiteral(":/pictures/C4.png"));
    const std::pair<const char*, int> buttons[] = {{"Command2", 3}, {"Command3", 4}, {"Command4", 2}, {"Command5", 1}};
    for (const auto& [name, bangou] : buttons) {
      auto* button = w.findChild<QPushButton*>(QString::fromLatin1(name));
      const QImage face = button->icon().pixmap(QSize(64, 48)).toImage().convertToFormat(QImage::Format_RGB32);
      QCOMPARE(face, thumbnail(sheet, bangou).convertToFormat(QImage::Format_RGB32));
      button->click();
      QCOMPARE(shown(w), quadrant(Sheet::C4, bangou));
    }
  }

  // Start not showing the stage, the title and the song; presses before tick 1 scoring.
  void startAndEarlyPresses() {
    uta w(session, flow());
    onClock(w, kNeverTicks);
    click(w, "Command3");
    QCOMPARE(shown(w), quadrant(Sheet::C4, 4));
    click(w, "Command1");
    QCOMPARE(info(w), QStringLiteral("司会「ドル子ちゃん！。それでは歌ってもらいましょう。曲は夢見る少女なの♪いつまでも」"));
    QCOMPARE(lyric(w), q(kSongTitle));
    QCOMPARE(shown(w), quadrant(Sheet::C3, 3));
    QCOMPARE(sound.calls, (std::vector<std::string>{"midiprepare yume.Mid", "midiplay yume.Mid"}));
    click(w, "Command5");
    QCOMPARE(shown(w), quadrant(Sheet::C4, 1));
    QCOMPARE(session.state.tokuten, Number{-4});
    QCOMPARE(w.contest().hyousi(), Number{0});
  }

  // Ticks not reaching the screen, or a tick changing the picture.
  void ticksShowLyricsAndFans() {
    uta w(session, flow());
    onClock(w, kNeverTicks);
    click(w, "Command1");
    click(w, "Command2");
    const QImage pose = shown(w);
    tick(w);
    QCOMPARE(lyric(w), q(kLyricLines[0]));
    QCOMPARE(info(w), QStringLiteral("ファン「アイ・Ｌ・Ｏ・Ｖ・Ｅ ドル子」"));
    QCOMPARE(shown(w), pose);
    for (int k = 2; k <= 13; ++k) tick(w);
    QCOMPARE(lyric(w), q(kLyricLines[10]));
    QCOMPARE(info(w), QStringLiteral("ファン「ドル子～！」"));
  }

  // A second Start resetting the tick count or the tick grid, or not restarting the song.
  void secondStartKeepsTheTicks() {
    uta w(session, flow());
    onClock(w, std::chrono::milliseconds(1000));
    click(w, "Command1");
    now += std::chrono::milliseconds(300);
    tick(w);  // tick 1 by hand, 300 ms after Start; tick 2 is due 2000 ms after Start
    click(w, "Command2");
    click(w, "Command1");
    QCOMPARE(w.contest().hyousi(), Number{1});
    QCOMPARE(info(w), QStringLiteral("司会「ドル子ちゃん！。それでは歌ってもらいましょう。曲は夢見る少女なの♪いつまでも」"));
    QCOMPARE(lyric(w), q(kSongTitle));
    QCOMPARE(shown(w), quadrant(Sheet::C3, 3));
    QCOMPARE(sound.calls,
             (std::vector<std::string>{"midiprepare yume.Mid", "midiplay yume.Mid", "midiplay yume.Mid"}));
    // The timer wakes 4 ms before tick 2's deadline, counted from the first Start.
    auto* timer = w.findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 2000 - 300 - 4);
  }

  // Closing mid-song leaving the song on, settling a score or opening the results.
  void closingAbandonsTheContest() {
    QPointer<uta> w = new uta(session, flow());
    onClock(*w, kNeverTicks);
    w->show();
    click(*w, "Command1");
    tick(*w);
    click(*w, "Command3");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());
    QCOMPARE(sound.calls.back(), std::string("midistop"));
    QCOMPARE(session.state.tokuten, Number{13});
    QVERIFY(!openWindow<ranku>());
  }

  // A perfect contest not scoring 143, or the 14th tick not closing, settling and opening the results.
  void perfectContestReachesTheResults() {
    session.state.miryoku = 45;
    session.state.kasyouryoku = 30;
    session.state.hirou = 4;
    QPointer<uta> w = new uta(session, flow());
    onClock(*w, kTick);
    const char* beat[] = {"Command3", nullptr,    "Command5", "Command2", "Command5", "Command2", "Command5",
                          "Command2", "Command3", nullptr,    "Command3", "Command4", "Command3"};
    QSignalSpy ticks(w.data(), &uta::ticked);
    connect(w.data(), &uta::ticked, this, [&](int k) {
      if (k <= 13 && beat[k - 1]) click(*w, beat[k - 1]);
      if (k == 13) QCOMPARE(session.state.tokuten, Number{143});
    });
    w->show();
    BoxAnswerer answerer;
    click(*w, "Command1");
    playTicks(*w);
    QCOMPARE(ticks.count(), 14);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());
    QCOMPARE(sound.calls, (std::vector<std::string>{"midiprepare yume.Mid", "midiplay yume.Mid", "midistop"}));
    // 22.5 + 143 + 15 = 180.5 -> 180, less 12 for fatigue.
    QCOMPARE(session.state.tokuten, Number{168});
    QCOMPARE(answerer.shown, 1);
    QCOMPARE(answerer.text, QStringLiteral("おめでとうございます！エンディングです！"));
    QVERIFY(openWindow<ranku>());
  }

  // A damaged save's charm and singing power of 32767 settle a score of 32767, whose score
  // box (score + 100) leaves the 16-bit range while the results are built: the overflow
  // report and a failed end, not an exception out of the event loop.
  void resultsScoreBoxOverflowIsReported() {
    session.state.miryoku = 32767;
    session.state.kasyouryoku = 32767;
    QPointer<uta> w = new uta(session, flow());
    flow().track(w);
    onClock(*w, kTick);
    QSignalSpy ticks(w.data(), &uta::ticked);
    w->show();
    BoxAnswerer answerer;
    click(*w, "Command1");
    playTicks(*w);
    QCOMPARE(ticks.count(), 14);
    QCOMPARE(answerer.shown, 1);
    QCOMPARE(answerer.title, QStringLiteral("ポプラン！"));
    QCOMPARE(answerer.text, q(kOverflowReport));
    QCOMPARE(exits, std::vector<int>{EXIT_FAILURE});
    QCOMPARE(session.state.tokuten, Number{32767});
    QVERIFY(!openWindow<ranku>());
  }

  // Guards against a paste crashing the message box when the clipboard holds nothing
  // or no text, and against typing into it no longer working.
  void pasteIntoTheMessageBox_data() { addPasteRows(); }
  void pasteIntoTheMessageBox() {
    QFETCH(QString, clipboard);
    const QString pasted = fillClipboard(clipboard);
    uta contest(session, flow());
    auto* box = contest.findChild<QPlainTextEdit*>(QStringLiteral("info"));
    checkTypingBox(contest, box, dynamic_cast<MessageEdit*>(box), pasted);
  }
};

QTEST_MAIN(UtaTest)
#include "uta_test.moc"
