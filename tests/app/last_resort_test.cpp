// An exception of any kind escaping an event handler: reported once through the
// reporter, the run ended with a failure, the save file as it was.
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <new>
#include <stdexcept>

#include "app/game_application.h"
#include "core/reports.h"
#include "save/savefile.h"
#include "tests/ui/window_fixture.h"
#include "ui/midasi.h"
#include "ui/report.h"

using namespace popuran;
using namespace popuran::testing;

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

[[noreturn]] void throwKind(const QString& kind) {
  if (kind == "runtime_error") throw std::runtime_error("a fault of ours");
  if (kind == "bad_alloc") throw std::bad_alloc();
  throw 7;
}

}  // namespace

class LastResortTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;

 private slots:
  void initTestCase() { QVERIFY(QDir::setCurrent(folder_.path())); }
  void cleanup() { closeAllWindows(); }

  void escapedExceptionEndsTheRun_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("inNameEntry");  // thrown inside the modal name entry's own loop
    QTest::newRow("std::runtime_error on the title") << "runtime_error" << false;
    QTest::newRow("std::bad_alloc in the name entry") << "bad_alloc" << true;
    QTest::newRow("an int on the title") << "int" << false;
    QTest::newRow("an int in the name entry") << "int" << true;
  }
  void escapedExceptionEndsTheRun() {
    QFETCH(QString, kind);
    QFETCH(bool, inNameEntry);
    Module1 game;
    game.syuu = 10;
    game.namae = "愛野  ドル子";
    save::hozon(game);
    QFile file(QStringLiteral("save.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();

    TestRun run;
    run.random = ScriptedRandom{0.0, 0.0, 0.0};  // ＮＥＷ's three draws
    auto* app = static_cast<GameApplication*>(QCoreApplication::instance());
    int reports = 0;
    app->setLastResort([&] {
      ++reports;
      reportUnexpected(run.flow.current(), run.flow);
    });
    run.flow.start();
    QPointer<QWidget> title = run.flow.current();
    QVERIFY(qobject_cast<midasi*>(title));

    // Answers the report's box, noting what it said.
    QString told;
    QString caption;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        caption = box->windowTitle();
        told = box->text();
        box->close();
      }
    });
    answer.start(5);
    // The throw comes from the name entry's own loop once it is up.
    if (inNameEntry) {
      whenModal([kind](QWidget* entry) { QTimer::singleShot(0, entry, [kind] { throwKind(kind); }); });
    }
    if (inNameEntry) {
      title->findChild<QPushButton*>(QStringLiteral("NEW"))->click();  // returns once the entry has closed
    } else {
      QTimer::singleShot(0, title, [kind] { throwKind(kind); });
    }
    QTRY_COMPARE_WITH_TIMEOUT(run.exits.size(), std::size_t{1}, 60000);  // a hang guard only
    app->setLastResort({});

    QCOMPARE(run.exits, std::vector<int>{EXIT_FAILURE});
    QCOMPARE(reports, 1);
    QCOMPARE(caption, q(kReportCaption));
    QCOMPARE(told, q(kUnexpectedReport));
    QVERIFY(!title || !title->isVisible());
    QVERIFY(mainWindows().isEmpty());
    QVERIFY(!run.played("wavwait asondene.wav"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
  }
};

int main(int argc, char* argv[]) {
  GameApplication app(argc, argv);
  LastResortTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "last_resort_test.moc"
