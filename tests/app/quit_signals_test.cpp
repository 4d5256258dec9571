// A quit signal ends the run through the navigator from wherever the player is.
#include <csignal>

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/quit_signals.h"
#include "save/savefile.h"
#include "tests/ui/window_fixture.h"
#include "ui/midasi.h"

using namespace popuran;
using namespace popuran::testing;

class QuitSignalsTest : public QObject {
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

  // Guards against a quit signal that is ignored, ends the run with a failure, leaves a
  // window up, says goodbye or touches the save: on the title, with the modal name
  // entry's own event loop running, and on the main window.
  void quitSignalEndsTheRun_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("title") << "title";
    QTest::newRow("name entry") << "name entry";
    QTest::newRow("main window") << "main window";
  }
  void quitSignalEndsTheRun() {
    QFETCH(QString, where);
    QuitSignals::block();
    QByteArray saved;
    if (where == "main window") {
      Module1 game;
      game.syuu = 10;
      game.namae = "愛野  ドル子";
      save::hozon(game);
      QFile file(QStringLiteral("save.dat"));
      QVERIFY(file.open(QIODevice::ReadOnly));
      saved = file.readAll();
    }
    TestRun run;
    run.random = ScriptedRandom{0.0, 0.0, 0.0};  // ＮＥＷ's three draws
    QuitSignals quit([&run] { run.flow.endRun(EXIT_SUCCESS); });
    QPointer<midasi> title = startTitle(run);
    if (where == "name entry") {
      bool entryShown = false;
      QPointer<QWidget> entry;
      whenModal([&](QWidget* modal) {
        entryShown = true;
        entry = modal;
        ::raise(SIGTERM);
      });
      title->findChild<QPushButton*>("NEW")->click();  // returns once the entry has closed
      QVERIFY(entryShown);
      QVERIFY(!entry || !entry->isVisible());
    } else {
      if (where == "main window") {
        title->findChild<QPushButton*>("YOMIKOMI")->click();
        QCOMPARE(mainWindows().size(), 1);
      }
      ::raise(SIGTERM);
      QTRY_COMPARE_WITH_TIMEOUT(run.exits.size(), std::size_t{1}, 60000);  // a hang guard only
    }
    QCOMPARE(run.exits, std::vector<int>{EXIT_SUCCESS});
    QVERIFY(!title || !title->isVisible());
    QVERIFY(mainWindows().isEmpty());
    QVERIFY(!run.played("wavwait asondene.wav"));
    QFile file(QStringLiteral("save.dat"));
    if (saved.isEmpty()) {
      QVERIFY(!file.exists());
    } else {
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), saved);
    }
  }

};

QTEST_MAIN(QuitSignalsTest)
#include "quit_signals_test.moc"
