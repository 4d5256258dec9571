// The name entry, opened from the title's ＮＥＷ: only 決定 confirms, the close box
// opens nothing, and its focus.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/inputnamae.h"
#include "ui/midasi.h"

using namespace popuran;
using namespace popuran::testing;

class InputnamaeTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { closeAllWindows(); }

  // Guards against a main window opening, or names being stored, when the player
  // closes the name entry instead of confirming.
  void nameEntryCloseBoxOpensNothing() {
    TestRun run;
    run.random = ScriptedRandom{0.0, 0.0, 0.0};
    QPointer<midasi> title = startTitle(run);
    whenModal([](QWidget* modal) { modal->close(); });
    title->findChild<QPushButton*>("NEW")->click();

    QVERIFY(!title || !title->isVisible());
    QVERIFY(mainWindows().isEmpty());
    QVERIFY(!run.session.state.sinki);
    QVERIFY(run.session.state.namae.empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(run.exits, std::vector<int>{EXIT_SUCCESS});
  }

  // Guards against Enter in a name box confirming, and Escape closing the entry.
  void onlyCommand1Confirms() {
    TestRun run;
    run.random = ScriptedRandom{0.0, 0.0, 0.0};
    QPointer<midasi> title = startTitle(run);
    bool stillOpen = false;
    whenModal([&](QWidget* modal) {
      auto* entry = qobject_cast<inputnamae*>(modal);
      QTest::keyClick(entry->findChild<QLineEdit*>("MYOUJI"), Qt::Key_Return);
      QTest::keyClick(entry->findChild<QLineEdit*>("NAMA"), Qt::Key_Enter);
      QTest::keyClick(entry, Qt::Key_Escape);
      stillOpen = entry->isVisible() && mainWindows().isEmpty();
      auto* confirm = entry->findChild<QPushButton*>("Command1");
      confirm->setFocus();
      QTest::keyClick(confirm, Qt::Key_Space);
    });
    title->findChild<QPushButton*>("NEW")->click();
    QVERIFY(stillOpen);
    QCOMPARE(mainWindows().size(), 1);
  }

  // Guards against a wrong focus order or first focus, and against 決定 becoming a
  // default button.
  void focusOrder() {
    TestRun run;
    inputnamae entry(run.session, run.flow);
    QCOMPARE(entry.focusWidget()->objectName(), "MYOUJI");
    QCOMPARE(tabPath(entry.focusWidget(), 3), (QStringList{"MYOUJI", "NAMA", "Command1"}));
    auto* confirm = entry.findChild<QPushButton*>("Command1");
    QVERIFY(!confirm->isDefault());
    QVERIFY(!confirm->autoDefault());
  }
};

QTEST_MAIN(InputnamaeTest)
#include "inputnamae_test.moc"
