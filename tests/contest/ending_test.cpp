// The ending window: its three pages, the clip and the paste into its message box.
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include "contest/ending.h"
#include "tests/contest/contest_fixture.h"
#include "ui/message_edit.h"

using namespace popuran;
using namespace popuran::testing;

class EndingTest : public QObject {
  Q_OBJECT

  ContestRun run;

 private slots:
  void init() { run.reset(); }
  void cleanup() { closeAll(); }

  // Pages out of order, the clip more than once, or the window staying after the third Next.
  void endingPages() {
    QPointer<ending> w = new ending(run.session);
    w->show();
    QCOMPARE(info(*w), QStringLiteral("ドル子「やりました！私・・トップアイドルですぅ。」\nマネージャー「ドル子・・・・。」"));
    click(*w, "Command1");
    QVERIFY(info(*w).startsWith(QStringLiteral("おめでとうございます。ゲームクリアです。\n")));
    QCOMPARE(run.sound.calls, std::vector<std::string>{"wavplay omedetou.wav"});
    click(*w, "Command1");
    QVERIFY(info(*w).startsWith(QStringLiteral("キャスト\n\n")));
    click(*w, "Command1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());
    QCOMPARE(run.sound.calls.size(), std::size_t{1});
  }

  // Guards against a paste crashing the message box when the clipboard holds nothing
  // or no text, and against typing into it no longer working.
  void pasteIntoTheMessageBox_data() { addPasteRows(); }
  void pasteIntoTheMessageBox() {
    QFETCH(QString, clipboard);
    const QString pasted = fillClipboard(clipboard);
    ending end(run.session);
    auto* box = end.findChild<QPlainTextEdit*>(QStringLiteral("info"));
    checkTypingBox(end, box, dynamic_cast<MessageEdit*>(box), pasted);
  }
};

QTEST_MAIN(EndingTest)
#include "ending_test.moc"
