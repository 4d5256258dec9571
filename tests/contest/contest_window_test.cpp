// The contest, results and ending windows: what each event puts on screen and what it calls.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "contest/ending.h"
#include "core/lyrics.h"
#include "ui/picturewindow.h"
#include "core/ranking.h"
#include "core/reports.h"
#include "contest/ranku.h"
#include "tests/fakes/recording_sound.h"
#include "tests/fakes/scripted_random.h"
#include "ui/message_edit.h"
#include "app/navigator.h"
#include "ui/thumbnail.h"
#include "contest/uta.h"
#include "core/contest_keys.h"
#include "ui/settings_changed.h"

using namespace popuran;

namespace {

constexpr auto kNeverTicks = std::chrono::hours(1);

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Answers the next message box with Yes, noting what it showed and what stood behind it.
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

// Hands the message box what X11's clipboard gives when nothing was copied.
template <typename Box>
struct NullPaste : Box {
  static void into(Box* box) { (box->*&NullPaste::insertFromMimeData)(nullptr); }
};

void closeAll() {
  for (QWidget* w : QApplication::topLevelWidgets()) w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class ContestWindowTest : public QObject {
  Q_OBJECT

 private:
  testing::RecordingSound sound;
  testing::ScriptedRandom random;
  Session session{Module1{}, random, sound};
  std::vector<int> exits;  // the run's end, recorded
  std::optional<Navigator> run_;  // fresh for each test: a test may end its run
  Navigator& flow() { return *run_; }

  void fillRandom() {
    while (random.left() > 0) random.draw();
    for (double r : {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95}) random.push(r);
  }

  // Fires Timer1 now instead of at its deadline.
  static void tick(uta& w) {
    QSignalSpy ticked(&w, &uta::ticked);
    w.findChild<QTimer*>(QStringLiteral("Timer1"))->start(0);
    QVERIFY(ticked.wait(1000));
  }
  static void click(QWidget& w, const char* name) {
    w.findChild<QPushButton*>(QString::fromLatin1(name))->click();
  }
  static QString info(QWidget& w) { return w.findChild<QPlainTextEdit*>(QStringLiteral("info"))->toPlainText(); }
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
    session.state = Module1{};
    session.state.nama = "ドル子";
    session.state.myouji = "愛野";
    session.state.namae = "愛野  ドル子";
    session.state.kaigyou = kCrLf;
    sound.calls.clear();
    fillRandom();
    random.reseeds = 0;
    exits.clear();
    run_.emplace(session, [this](int code) { exits.push_back(code); });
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
  }

  // A contest key that presses another button than the one in its place, presses
  // twice, repeats while held, or is lost when the focus is in the message box.
  void keysPressTheButtonsLaidOutAlike_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("target");  // widget the key goes to
    QTest::addColumn<QString>("button");  // "" for none
    const int pad = Qt::KeypadModifier;
    QTest::newRow("keypad 7") << int(Qt::Key_7) << pad << "uta" << "Command3";
    QTest::newRow("keypad 9") << int(Qt::Key_9) << pad << "uta" << "Command2";
    QTest::newRow("keypad 1") << int(Qt::Key_1) << pad << "uta" << "Command4";
    QTest::newRow("keypad 3") << int(Qt::Key_3) << pad << "uta" << "Command5";
    QTest::newRow("keypad 0") << int(Qt::Key_0) << pad << "uta" << "Command1";
    QTest::newRow("keypad 7, Num Lock off") << int(Qt::Key_Home) << pad << "uta" << "Command3";
    QTest::newRow("keypad 3, Num Lock off") << int(Qt::Key_PageDown) << pad << "uta" << "Command5";
    QTest::newRow("keypad 0, Num Lock off") << int(Qt::Key_Insert) << pad << "uta" << "Command1";
    QTest::newRow("Q") << int(Qt::Key_Q) << 0 << "uta" << "Command3";
    QTest::newRow("W in the message box") << int(Qt::Key_W) << 0 << "info" << "Command2";
    QTest::newRow("A on another button") << int(Qt::Key_A) << 0 << "Command2" << "Command4";
    QTest::newRow("S") << int(Qt::Key_S) << 0 << "uta" << "Command5";
    QTest::newRow("Z") << int(Qt::Key_Z) << 0 << "uta" << "Command1";
    QTest::newRow("shifted S") << int(Qt::Key_S) << int(Qt::ShiftModifier) << "uta" << "Command5";
    QTest::newRow("7 above the letters") << int(Qt::Key_7) << 0 << "uta" << "";
    QTest::newRow("keypad 5") << int(Qt::Key_5) << pad << "uta" << "";
    QTest::newRow("Home, not on the keypad") << int(Qt::Key_Home) << 0 << "uta" << "";
    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << "uta" << "";
  }
  void keysPressTheButtonsLaidOutAlike() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, target);
    QFETCH(QString, button);
    uta w(session, flow());
    w.setTickInterval(kNeverTicks);
    w.show();
    QWidget* to = target == "uta" ? static_cast<QWidget*>(&w) : w.findChild<QWidget*>(target);
    QVERIFY(to);
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5"}) {
      auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name));
      spies.emplace_back(QString::fromLatin1(name), std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
    }
    const QString before = info(w);
    QTest::keyClick(to, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Held down: the repeats press nothing more.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
    QApplication::sendEvent(to, &repeat);
    for (const auto& [name, spy] : spies) QCOMPARE(spy->count(), name == button ? 1 : 0);
    // Only Start writes to the message box; a key never types into it.
    if (button != "Command1") QCOMPARE(info(w), before);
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
    w.setTickInterval(kNeverTicks);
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

  // A key press scoring differently from a click of its button.
  void aKeyScoresAsItsButtonDoes() {
    uta byKey(session, flow());
    byKey.setTickInterval(kNeverTicks);
    QTest::keyClick(&byKey, Qt::Key_Z);
    tick(byKey);  // tick 1: top left (Command3) scores
    QTest::keyClick(&byKey, Qt::Key_7, Qt::KeypadModifier);
    const Number keyed = session.state.tokuten;
    session.state.tokuten = 0;
    uta byClick(session, flow());
    byClick.setTickInterval(kNeverTicks);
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
    w.setTickInterval(kNeverTicks);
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
    w.setTickInterval(kNeverTicks);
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
    w.setTickInterval(std::chrono::milliseconds(1000));
    click(w, "Command1");
    QTest::qWait(300);
    tick(w);  // tick 1 by hand; the grid still points at 2000 ms from the first Start
    click(w, "Command2");
    click(w, "Command1");
    QCOMPARE(w.contest().hyousi(), Number{1});
    QCOMPARE(info(w), QStringLiteral("司会「ドル子ちゃん！。それでは歌ってもらいましょう。曲は夢見る少女なの♪いつまでも」"));
    QCOMPARE(lyric(w), q(kSongTitle));
    QCOMPARE(shown(w), quadrant(Sheet::C3, 3));
    QCOMPARE(sound.calls,
             (std::vector<std::string>{"midiprepare yume.Mid", "midiplay yume.Mid", "midiplay yume.Mid"}));
    const int remaining = w.findChild<QTimer*>(QStringLiteral("Timer1"))->remainingTime();
    QVERIFY2(remaining <= 1700, qPrintable(QString::number(remaining)));
    QVERIFY(remaining > 1000);
  }

  // Closing mid-song leaving the song on, settling a score or opening the results.
  void closingAbandonsTheContest() {
    QPointer<uta> w = new uta(session, flow());
    w->setTickInterval(kNeverTicks);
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
    w->setTickInterval(std::chrono::milliseconds(20));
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
    QTRY_COMPARE_WITH_TIMEOUT(ticks.count(), 14, 3000);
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
    w->setTickInterval(std::chrono::milliseconds(20));
    QSignalSpy ticks(w.data(), &uta::ticked);
    w->show();
    BoxAnswerer answerer;
    click(*w, "Command1");
    QTRY_COMPARE_WITH_TIMEOUT(ticks.count(), 14, 3000);
    QTRY_COMPARE(answerer.shown, 1);
    QCOMPARE(answerer.title, QStringLiteral("ポプラン！"));
    QCOMPARE(answerer.text, q(kOverflowReport));
    QCOMPARE(exits, std::vector<int>{EXIT_FAILURE});
    QCOMPARE(session.state.tokuten, Number{32767});
    QVERIFY(!openWindow<ranku>());
  }

  // Guards against a paste crashing the boxes the player may type into (the contest's and
  // the ending's messages, the results' score) when the clipboard holds nothing or no
  // text, and against typing into them no longer working.
  void pasteIntoTheTypingBoxes_data() {
    QTest::addColumn<QString>("clipboard");  // "" empty, "image" no text, else the text
    QTest::newRow("empty") << "";
    QTest::newRow("image only") << "image";
    QTest::newRow("text") << "ファン";
  }
  void pasteIntoTheTypingBoxes() {
    QFETCH(QString, clipboard);
    QClipboard* board = QGuiApplication::clipboard();
    board->clear();
    if (clipboard == "image") {
      auto* data = new QMimeData;
      data->setImageData(QImage(4, 4, QImage::Format_RGB32));
      board->setMimeData(data);
    } else if (!clipboard.isEmpty()) {
      board->setText(clipboard);
    }
    session.state.tokuten = -101;  // the results then show no message box
    uta contest(session, flow());
    popuran::ending end(session);
    ranku results(session, flow());
    const QString pasted = clipboard == "image" ? QString() : clipboard;
    // Pastes, then types, into box; the offscreen clipboard is never null, X11's is when
    // nothing was copied, so a null paste is handed over directly too.
    auto check = [&](QWidget& window, auto* box, auto* guarded) {
      QVERIFY(guarded);
      NullPaste<std::remove_pointer_t<decltype(guarded)>>::into(guarded);
      window.show();
      box->setFocus();
      box->moveCursor(QTextCursor::End);
      const QString before = box->toPlainText();
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(box->toPlainText(), before + pasted);
      QTest::keyClicks(box, QStringLiteral("xy"));
      QCOMPARE(box->toPlainText(), before + pasted + QStringLiteral("xy"));
    };
    for (QWidget* w : {static_cast<QWidget*>(&contest), static_cast<QWidget*>(&end)}) {
      auto* box = w->findChild<QPlainTextEdit*>(QStringLiteral("info"));
      check(*w, box, dynamic_cast<MessageEdit*>(box));
    }
    auto* score = results.findChild<QTextEdit*>(QStringLiteral("Text2"));
    check(results, score, dynamic_cast<ScoreEdit*>(score));
  }

  void results_data() {
    QTest::addColumn<int>("tokuten");
    QTest::addColumn<int>("redRow");  // -1: no place
    QTest::addColumn<QString>("scoreBox");
    QTest::addColumn<bool>("endingOpens");
    QTest::newRow("below -100") << -101 << -1 << "-1" << false;
    QTest::newRow("-100") << -100 << 9 << "0" << false;
    QTest::newRow("100") << 100 << 1 << "200" << false;
    QTest::newRow("101") << 101 << 0 << "201" << true;
  }
  // The message box missing, late or out of place, the wrong row in red, a long row scrolled to
  // its end, Next opening the ending at 100.
  void results() {
    QFETCH(int, tokuten);
    QFETCH(int, redRow);
    QFETCH(QString, scoreBox);
    QFETCH(bool, endingOpens);
    session.state.tokuten = static_cast<Number>(tokuten);
    BoxAnswerer answerer;
    QPointer<ranku> w = new ranku(session, flow());
    QCOMPARE(answerer.shown, redRow < 0 ? 0 : 1);
    QCOMPARE(answerer.windowsBehind, 0);
    if (redRow >= 0) {
      QCOMPARE(answerer.title, QStringLiteral("MsgBox"));
      QVERIFY(answerer.hasYesNo);
      QCOMPARE(answerer.text, q(placeBand(session.state.tokuten)->message));
    }
    QCOMPARE(random.reseeds, 1);
    w->show();
    for (int i = 0; i < kPlaces; ++i) {
      const QColor text = w->row(i)->palette().color(QPalette::Text);
      const bool red = text == QColor(255, 0, 0);
      QCOMPARE(red, i == redRow);
      const QString expected = i == redRow ? QStringLiteral("愛野  ドル子          夢見る少女なの♪")
                                           : q(rivalEntries()[static_cast<std::size_t>(i)]);
      QCOMPARE(w->row(i)->text(), expected);
      QCOMPARE(w->row(i)->cursorPosition(), 0);
    }
    QCOMPARE(w->findChild<QTextEdit*>(QStringLiteral("Text2"))->toPlainText(), scoreBox);
    click(*w, "Command1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());
    QCOMPARE(openWindow<ending>() != nullptr, endingOpens);
  }

  // Pages out of order, the clip more than once, or the window staying after the third Next.
  void endingPages() {
    QPointer<ending> w = new ending(session);
    w->show();
    QCOMPARE(info(*w), QStringLiteral("ドル子「やりました！私・・トップアイドルですぅ。」\nマネージャー「ドル子・・・・。」"));
    click(*w, "Command1");
    QVERIFY(info(*w).startsWith(QStringLiteral("おめでとうございます。ゲームクリアです。\n")));
    QCOMPARE(sound.calls, std::vector<std::string>{"wavplay omedetou.wav"});
    click(*w, "Command1");
    QVERIFY(info(*w).startsWith(QStringLiteral("キャスト\n\n")));
    click(*w, "Command1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());
    QCOMPARE(sound.calls.size(), std::size_t{1});
  }
};

QTEST_MAIN(ContestWindowTest)
#include "contest_window_test.moc"
