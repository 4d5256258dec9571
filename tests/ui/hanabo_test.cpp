// The main window: screen operations, buttons, save and load, goodbye and hand-off,
// errors, focus and help.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>

#include "contest/uta.h"
#include "ui/apppath.h"
#include "ui/fonts.h"
#include "ui/helpviewer.h"
#include "tests/fakes/journal.h"
#include "core/rules.h"
#include "save/savefile.h"
#include "tests/ui/window_fixture.h"

using namespace popuran;
using namespace popuran::testing;

Q_DECLARE_METATYPE(Module1)

namespace {

// The display after the recorded operations, starting from before.
Shown apply(Shown d, const std::vector<std::string>& ops, std::vector<std::string>& voices) {
  for (const std::string& op : ops) {
    const auto space = op.find(' ');
    const std::string kind = op.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : op.substr(space + 1);
    std::vector<std::string> parts;
    std::stringstream split(rest);
    for (std::string p; std::getline(split, p, '|');) parts.push_back(p);
    if (kind == "picture") d.picture = rest;
    else if (kind == "message") {
      d.message = rest;
      for (auto at = d.message.find("\r\n"); at != std::string::npos; at = d.message.find("\r\n"))
        d.message.replace(at, 2, "\n");
    } else if (kind == "attributes") {
      d.sikin = parts[0], d.miryoku = parts[1], d.tairyoku = parts[2], d.kasyouryoku = parts[3];
    } else if (kind == "calendar") {
      d.month = parts[0], d.week = parts[1];
    } else if (kind == "voice") {
      voices.push_back("wavplay " + rest);
    } else if (kind == "name") {
      d.name = rest;
    }
  }
  return d;
}

}  // namespace

class HanaboTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;

  // A main window opened on state, with the synthetic sheets; the sound log starts empty.
  hanabo* openOn(TestRun& run, const Module1& state) {
    run.session.state = state;
    auto* window = new hanabo(run.session, run.flow);
    run.flow.track(window);
    useSyntheticSheets(*window);
    if (!window->load()) return nullptr;
    window->show();
    run.sound.calls.clear();
    return window;
  }

 private slots:
  void initTestCase() { QVERIFY(QDir::setCurrent(folder_.path())); }
  void cleanup() {
    closeAllWindows();
    QFile::remove(QStringLiteral("save.dat"));
  }

  // Guards against a loaded game being greeted in words, or opening without its picture.
  void openingShowsGreetingPicture() {
    TestRun run;
    hanabo* window = openOn(run, idol(100, 5, 5, 5, 100, 0, 0));
    QVERIFY(window);
    const Shown d = shownOn(*window);
    QCOMPARE(d.picture, "C2 4");
    QCOMPARE(d.message, "");
    QCOMPARE(d.month, " 1");
    QCOMPARE(run.session.state.syuu, 1);
    QVERIFY(run.session.state.apppath.ends_with('/'));
    QCOMPARE(run.session.state.kaigyou, "\r\n");
  }

  // Guards against a button writing other labels, another picture or message than
  // its rule, or writing them wrong; a refused command must change nothing but the
  // message.
  void buttonShowsWhatTheRuleSays_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Module1>("state");
    QTest::addColumn<QList<double>>("draws");
    const QList<double> five{0.5, 0.25, kAlmostOne, 0.0, 0.95};
    QTest::newRow("BEI") << "BEI" << idol(100, 10, 30, 10, 100, 0, 5) << QList<double>{0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    QTest::newRow("BKA") << "BKA" << idol(100, 10, 30, 10, 100, 0, 5) << five;
    QTest::newRow("BSU") << "BSU" << idol(100, 10, 30, 10, 100, 0, 5) << five;
    QTest::newRow("BYA") << "BYA" << idol(100, 10, 30, 10, 100, 0, 5) << five;
    QTest::newRow("BTA") << "BTA" << idol(100, 10, 30, 10, 100, 0, 5) << five;
    QTest::newRow("BTA clamps funds") << "BTA" << idol(5, 0, 0, 0, 100, 0, 9) << five;
    QTest::newRow("BIME downcast") << "BIME" << idol(100, 10, 30, 10, 100, 5, 5) << QList<double>{};
    QTest::newRow("BIME tired") << "BIME" << idol(100, 10, 30, 10, 100, 3, 5) << QList<double>{};
    QTest::newRow("BIME cheerful") << "BIME" << idol(100, 10, 30, 10, 100, -1, 5) << QList<double>{};
    QTest::newRow("BEI refused") << "BEI" << idol(100, 10, 9, 10, 100, 0, 5) << QList<double>{};
    QTest::newRow("BKA refused") << "BKA" << idol(19, 10, 30, 10, 100, 0, 5) << QList<double>{};
    QTest::newRow("BSU refused") << "BSU" << idol(14, 10, 30, 10, 100, 0, 5) << QList<double>{};
    QTest::newRow("BTA refused") << "BTA" << idol(4, 10, 30, 10, 100, 0, 5) << QList<double>{};
  }
  void buttonShowsWhatTheRuleSays() {
    QFETCH(QString, button);
    QFETCH(Module1, state);
    QFETCH(QList<double>, draws);

    TestRun run;
    hanabo* window = openOn(run, state);
    QVERIFY(window);
    window->setMessage("前のメッセージ");
    const Module1 before = run.session.state;
    const Shown shown = shownOn(*window);

    // The rule on its own, with the same draws, tells what the window must show.
    Module1 expectedState = before;
    ScriptedRandom ruleRandom;
    for (double r : draws) ruleRandom.push(r);
    RecordingScreen screen;
    const std::string name = button.toStdString();
    if (name == "BEI") BEI(expectedState, ruleRandom, screen);
    if (name == "BKA") BKA(expectedState, ruleRandom, screen);
    if (name == "BSU") BSU(expectedState, ruleRandom, screen);
    if (name == "BYA") BYA(expectedState, ruleRandom, screen);
    if (name == "BTA") BTA(expectedState, ruleRandom, screen);
    if (name == "BIME") BIME(expectedState, screen);
    std::vector<std::string> expectedVoices;
    const Shown expected = apply(shown, screen.ops, expectedVoices);

    for (double r : draws) run.random.push(r);
    window->findChild<QPushButton*>(button)->click();

    QCOMPARE(QString::fromStdString(describe(shownOn(*window))), QString::fromStdString(describe(expected)));
    QCOMPARE(run.sound.calls, expectedVoices);
    QCOMPARE(run.session.state.sikin, expectedState.sikin);
    QCOMPARE(run.session.state.hirou, expectedState.hirou);
    QCOMPARE(run.session.state.syuu, expectedState.syuu);
    QCOMPARE(run.random.left(), std::size_t{0});
  }

  // Guards against 保存 touching the screen, and 読込 refreshing the calendar other
  // than twice or wiping the message and picture.
  void saveThenLoadInGame() {
    TestRun run;
    hanabo* window = openOn(run, idol(100, 10, 30, 10, 100, 0, 0));  // month 1, week 1 shown
    window->setMessage("保存前");
    const Shown atSave = shownOn(*window);
    window->findChild<QPushButton*>("BHOZ")->click();
    QCOMPARE(shownOn(*window), atSave);
    QCOMPARE(QFile(QStringLiteral("save.dat")).size(), 1280);

    run.session.state.sikin = 7;
    run.session.state.syuu = 30;
    window->findChild<QPushButton*>("BSE")->click();

    Shown expected = atSave;
    expected.week = " 3";
    QCOMPARE(shownOn(*window), expected);
    QCOMPARE(run.session.state.syuu, 3);
    QCOMPARE(run.session.state.sikin, 100);
    QVERIFY(run.sound.calls.empty());
  }

  // Guards against the goodbye on a hand-off, or a hand-off that leaves the main
  // window open or opens no contest.
  void closeBoxVersusHandOff_data() {
    QTest::addColumn<bool>("handOff");
    QTest::newRow("close box") << false;
    QTest::newRow("last week's command") << true;
  }
  void closeBoxVersusHandOff() {
    QFETCH(bool, handOff);
    TestRun run;
    QPointer<hanabo> window = openOn(run, idol(100, 10, 30, 10, 100, 0, 47));  // month 12, week 4
    window->setMessage("");
    window->showPicture(Sheet::C1, 1);
    if (handOff) {
      run.random = ScriptedRandom{0.5, 0.5, 0.5, 0.5, 0.5};
      window->findChild<QPushButton*>("BYA")->click();
    } else {
      window->close();
    }
    QVERIFY(!window->isVisible());
    QCOMPARE(window->syuppatu(), handOff);
    QCOMPARE(openWindows<uta>().size(), handOff ? 1 : 0);
    QCOMPARE(run.played("wavwait asondene.wav"), !handOff);
    QCOMPARE(pictureShown(*window), handOff ? "C1 1" : "C2 4");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    // Closing the main window ends the run; the hand-off does not.
    QCOMPARE(run.exits, handOff ? std::vector<int>{} : std::vector<int>{EXIT_SUCCESS});
  }

  // Guards against an overflow going unreported, the goodbye playing, or the save
  // file being touched on the way out.
  void overflowEndsRunWithoutSaving() {
    Module1 saved = idol(1, 1, 1, 1, 100, 0, 3);
    save::hozon(saved);
    QFile file(QStringLiteral("save.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    TestRun run;
    QPointer<hanabo> window = openOn(run, idol(32767, 10, 30, 10, 100, 0, 5));
    QString text;
    acceptMessageBox(&text);
    // Funds at their limit: the sales income cannot be added.
    run.random = ScriptedRandom{0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    window->findChild<QPushButton*>("BEI")->click();
    QVERIFY(!text.isEmpty());
    QVERIFY(!window || !window->isVisible());
    QVERIFY(!run.played("wavwait asondene.wav"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QCOMPARE(run.exits, std::vector<int>{EXIT_FAILURE});
  }

  // Guards against a save-file failure ending the game or losing its state.
  void saveErrorIsToldAndGameGoesOn_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("保存") << "BHOZ";
    QTest::newRow("読込") << "BSE";
  }
  void saveErrorIsToldAndGameGoesOn() {
    QFETCH(QString, button);
    QVERIFY(QDir().mkdir(QStringLiteral("save.dat")));  // a folder cannot be read or replaced
    TestRun run;
    hanabo* window = openOn(run, idol(100, 10, 30, 10, 100, 0, 4));
    const Shown before = shownOn(*window);
    const Module1 state = run.session.state;
    QString text;
    acceptMessageBox(&text);
    window->findChild<QPushButton*>(button)->click();
    QDir().rmdir(QStringLiteral("save.dat"));
    QVERIFY(!text.isEmpty());
    QVERIFY(window->isVisible());
    QCOMPARE(shownOn(*window), before);
    QCOMPARE(run.session.state.syuu, state.syuu);
    QCOMPARE(run.session.state.sikin, state.sikin);
  }

  // Guards against a wrong tab order or first focus on the main window. The picture
  // takes no input, so it stays out of the order.
  void focusOrder() {
    TestRun run;
    hanabo* window = openOn(run, idol(100, 10, 30, 10, 100, 0, 0));
    QCOMPARE(window->focusWidget()->objectName(), "BSU");
    QCOMPARE(tabPath(window->focusWidget(), 10), (QStringList{"BSU", "BYA", "BTA", "BKA", "BIME", "BSE", "BHOZ", "BEI", "info"}));
  }

  // Guards against the Gothic faces or their fractional sizes not reaching the labels.
  void labelsUseMappedGothicFaces() {
    TestRun run;
    hanabo* window = openOn(run, idol(100, 10, 30, 10, 100, 0, 0));
    QCOMPARE(QFontInfo(window->form().LNAMAE->font()).family(), "IPAPGothic");
    QCOMPARE(QFontInfo(window->form().Label4->font()).family(), "IPAGothic");
    QCOMPARE(window->form().LSI->font().pointSizeF(), 14.25);
    QCOMPARE(window->form().Label5->font().pointSizeF(), 15.75);
    QVERIFY(window->form().LSI->font().bold());
  }

  // Guards against F1 opening nothing, or a help file other than the one in the program folder.
  void f1OpensHelpFromProgramFolder() {
    TestRun run;
    hanabo* window = openOn(run, idol(100, 10, 30, 10, 100, 0, 0));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window, 60000));  // a hang guard only
    QTest::keyClick(window, Qt::Key_F1);
    QVERIFY(window->helpViewer());
    QVERIFY(window->helpViewer()->isVisible());
    QVERIFY(window->helpViewer()->help().topics.size() > 3);
    QCOMPARE(window->helpViewer()->help().title, "ポプラン！ ヘルプ");
  }

  // Guards against a help file that is no plain file, or far too big, freezing F1 (a FIFO
  // blocks in open, an endless or huge file in reading and text layout): the fallback page.
  void oddHelpFilesShowTheFallbackPage_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("folder") << "folder";
    QTest::newRow("30 MB line") << "huge";
    QTest::newRow("missing") << "missing";
  }
  void oddHelpFilesShowTheFallbackPage() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hanabo.hlp"));
    const QByteArray native = QFile::encodeName(path);
    if (kind == "fifo") QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    if (kind == "zero") QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    if (kind == "folder") QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("hanabo.hlp")));
    if (kind == "huge") {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray(30 << 20, 'a'));
    }
    // Reading any of them would block, never end or lay out for long; the fallback page
    // shows none was read, and the test's time limit catches a hang.
    HelpViewer viewer(path);
    QCOMPARE(viewer.help().topics.size(), std::size_t{1});
    QVERIFY(viewer.help().topics[0].html.contains(QStringLiteral("読めませんでした")));
  }

  // Guards against a second slash after a folder that already ends in one.
  void programFolderEndsInOneSlash_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("root") << "/" << "/";
    QTest::newRow("folder") << "/opt/popuran" << "/opt/popuran/";
    QTest::newRow("with slash") << "/opt/popuran/" << "/opt/popuran/";
  }
  void programFolderEndsInOneSlash() {
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(withTrailingSlash(folder.toStdString())), expected);
  }
};

int main(int argc, char* argv[]) {
  popuran::mapGothicFaces();
  QApplication app(argc, argv);
  HanaboTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "hanabo_test.moc"
