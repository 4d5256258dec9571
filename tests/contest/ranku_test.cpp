// The results window: the place's message box, the rows, the score box and Next.
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

#include "contest/ending.h"
#include "contest/ranku.h"
#include "core/ranking.h"
#include "tests/contest/contest_fixture.h"
#include "ui/message_edit.h"

using namespace popuran;
using namespace popuran::testing;

class RankuTest : public QObject {
  Q_OBJECT

  ContestRun run;

 private slots:
  void init() { run.reset(); }
  void cleanup() { closeAll(); }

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
    run.session.state.tokuten = static_cast<Number>(tokuten);
    BoxAnswerer answerer;
    QPointer<ranku> w = new ranku(run.session, run.flow());
    QCOMPARE(answerer.shown, redRow < 0 ? 0 : 1);
    QCOMPARE(answerer.windowsBehind, 0);
    if (redRow >= 0) {
      QCOMPARE(answerer.title, QStringLiteral("MsgBox"));
      QVERIFY(answerer.hasYesNo);
      QCOMPARE(answerer.text, q(placeBand(run.session.state.tokuten)->message));
    }
    QCOMPARE(run.random.reseeds, 1);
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

  // Guards against a paste crashing the score box when the clipboard holds nothing or
  // no text, and against typing into it no longer working.
  void pasteIntoTheScoreBox_data() { addPasteRows(); }
  void pasteIntoTheScoreBox() {
    QFETCH(QString, clipboard);
    const QString pasted = fillClipboard(clipboard);
    run.session.state.tokuten = -101;  // no message box
    ranku results(run.session, run.flow());
    auto* score = results.findChild<QTextEdit*>(QStringLiteral("Text2"));
    checkTypingBox(results, score, dynamic_cast<ScoreEdit*>(score), pasted);
  }
};

QTEST_MAIN(RankuTest)
#include "ranku_test.moc"
