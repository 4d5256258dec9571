// The title window: ＮＥＷ through the name entry and ＬＯＡＤ into the year, its frame
// and its focus.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "contest/uta.h"
#include "save/savefile.h"
#include "tests/ui/window_fixture.h"
#include "ui/inputnamae.h"
#include "ui/midasi.h"

using namespace popuran;
using namespace popuran::testing;

class MidasiTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;

 private slots:
  void initTestCase() {
    // save.dat lies in the working folder.
    QVERIFY(QDir::setCurrent(folder_.path()));
  }
  void cleanup() {
    closeAllWindows();
    QFile::remove(QStringLiteral("save.dat"));
  }

  // Guards against names trimmed, joined with the wrong blanks, or a greeting missing.
  void newGameTakesNamesAsTyped_data() {
    QTest::addColumn<QString>("myouji");
    QTest::addColumn<QString>("nama");
    QTest::addColumn<QString>("namae");
    QTest::newRow("defaults") << "愛野" << "ドル子" << "愛野  ドル子";
    QTest::newRow("both empty") << "" << "" << "  ";
    QTest::newRow("trailing blank in surname") << "愛野 " << "ドル子" << "愛野   ドル子";
  }
  void newGameTakesNamesAsTyped() {
    QFETCH(QString, myouji);
    QFETCH(QString, nama);
    QFETCH(QString, namae);
    TestRun run;
    run.random = ScriptedRandom{0.0, 0.5, kAlmostOne};  // the three draws of a new idol
    QPointer<midasi> title = startTitle(run);
    bool defaultsShown = false;
    whenModal([&](QWidget* modal) {
      auto* entry = qobject_cast<inputnamae*>(modal);
      QVERIFY(entry);
      auto* surname = entry->findChild<QLineEdit*>("MYOUJI");
      auto* given = entry->findChild<QLineEdit*>("NAMA");
      defaultsShown = surname->text() == "愛野" && given->text() == "ドル子";
      surname->setText(myouji);
      given->setText(nama);
      entry->findChild<QPushButton*>("Command1")->click();
    });
    title->findChild<QPushButton*>("NEW")->click();

    QVERIFY(defaultsShown);
    QVERIFY(!title || !title->isVisible());
    const Module1& s = run.session.state;
    QCOMPARE(QString::fromStdString(s.myouji), myouji);
    QCOMPARE(QString::fromStdString(s.nama), nama);
    QCOMPARE(QString::fromStdString(s.namae), namae);
    QVERIFY(s.sinki);
    QCOMPARE(s.sikin, 500);
    QCOMPARE(s.kakusi, 100);
    QCOMPARE(s.miryoku, 1);
    QCOMPARE(s.tairyoku, 11);
    QCOMPARE(s.kasyouryoku, 20);
    QCOMPARE(s.syuu, 1);

    const QList<hanabo*> windows = mainWindows();
    QCOMPARE(windows.size(), 1);
    const Shown d = shownOn(*windows.front());
    QCOMPARE(QString::fromStdString(d.name), namae);
    QCOMPARE(QString::fromStdString(d.message),
             "私、今年デビューします " + namae + " です。\nよろしくお願いしま～す。");
    QCOMPARE(d.month, " 1");
    QCOMPARE(d.week, " 1");
    QCOMPARE(d.sikin, " 500");
    QCOMPARE(d.kasyouryoku, " 20");
    QCOMPARE(run.sound.calls, (std::vector<std::string>{"wavplay namae.wav", "wavplay yorosiku.wav"}));
  }

  // Guards against ＬＯＡＤ refreshing the calendar twice, or greeting a loaded game.
  void titleLoadAdvancesCalendarOnce() {
    Module1 saved;
    saved.syuu = 10;
    saved.sikin = 321;
    saved.miryoku = -5;  // shown as 0 after the clamp
    saved.tairyoku = 40;
    saved.kasyouryoku = 12;
    saved.nama = "ドル子";
    saved.myouji = "愛野";
    saved.namae = "愛野  ドル子";
    save::hozon(saved);

    TestRun run;
    QPointer<midasi> title = startTitle(run);
    title->findChild<QPushButton*>("YOMIKOMI")->click();

    QVERIFY(!title || !title->isVisible());
    QCOMPARE(run.session.state.syuu, 11);
    QVERIFY(!run.session.state.sinki);
    const QList<hanabo*> windows = mainWindows();
    QCOMPARE(windows.size(), 1);
    const Shown d = shownOn(*windows.front());
    QCOMPARE(d.month, " 3");
    QCOMPARE(d.week, " 3");
    QCOMPARE(d.sikin, " 321");
    QCOMPARE(d.miryoku, " 0");
    QCOMPARE(d.name, "愛野  ドル子");
    QCOMPARE(d.message, "");
    QCOMPARE(run.sound.calls, std::vector<std::string>{"wavplay yorosiku.wav"});
  }

  // Guards against the main window showing, greeting or saying goodbye when the
  // loaded save is already at the year's end.
  void titleLoadAtYearEndGoesStraightToContest() {
    Module1 saved;
    saved.syuu = 48;
    saved.nama = "ドル子";
    save::hozon(saved);

    TestRun run;
    QPointer<midasi> title = startTitle(run);
    title->findChild<QPushButton*>("YOMIKOMI")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(openWindows<uta>().size(), 1);
    QVERIFY(mainWindows().isEmpty());
    QCOMPARE(run.session.state.syuu, 0);
    // No greeting and no goodbye: only the contest getting its song ready.
    QCOMPARE(run.sound.calls, std::vector<std::string>{"midiprepare yume.Mid"});
  }

  // Guards against the title being closable from its frame or showing a title bar.
  void titleCannotBeClosedFromItsFrame() {
    TestRun run;
    QPointer<midasi> title = startTitle(run);
    QVERIFY(!title->close());
    QVERIFY(title->isVisible());
    QVERIFY(!(title->windowFlags() & Qt::WindowTitleHint));
    QVERIFY(!(title->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(title->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  }

  // Guards against a wrong focus order or first focus.
  void focusOrder() {
    TestRun run;
    midasi title(run.session, run.flow);
    QCOMPARE(title.focusWidget()->objectName(), "YOMIKOMI");
    QCOMPARE(tabPath(title.focusWidget(), 2), (QStringList{"YOMIKOMI", "NEW"}));
  }
};

QTEST_MAIN(MidasiTest)
#include "midasi_test.moc"
