// Every window in each language: the main path from the title to the ending, no
// Japanese left in English windows, Qt's own buttons in the same language, and every
// caption fitting its control (run at 1x and 2x).
#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>
#include <tuple>

#include "contest/ending.h"
#include "contest/ranku.h"
#include "contest/uta.h"
#include "core/language.h"
#include "tests/ui/window_fixture.h"
#include "ui/helpviewer.h"
#include "ui/inputnamae.h"
#include "ui/language.h"
#include "ui/midasi.h"

using namespace popuran;
using namespace popuran::testing;

namespace {

bool hasJapanese(const QString& text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF)) return true;
  }
  return false;
}

// Every text of a window a player sees or a reader speaks, with where it is.
QStringList textsOf(QWidget* window) {
  QStringList texts;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    const QString at = window->objectName() + "/" + w->objectName() + ": ";
    for (const QString& t : {w->windowTitle(), w->accessibleName(), w->accessibleDescription()})
      if (!t.isEmpty() && w->isWindow() == (w == window)) texts << at + t;
    if (auto* l = qobject_cast<QLabel*>(w)) texts << at + l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << at + b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) texts << at + e->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) texts << at + g->title();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) texts << at + p->toPlainText();
    // What a screen reader's bridge reads: names and descriptions, Qt's own included.
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w)) {
      for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Help})
        if (!a->text(kind).isEmpty()) texts << at + "(reader) " + a->text(kind);
    }
  }
  return texts;
}

// Captions wider or taller than the room their control gives them.
// asMade: the Japanese captions are the game as made, some a pixel taller than their
// label: only the message boxes are checked.
QStringList clipped(QWidget* window, bool asMade) {
  QStringList found;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (asMade) break;
    if (!w->isVisibleTo(window)) continue;
    QString text;
    int room = 0;
    int height = w->height();
    Qt::Alignment vertical = Qt::AlignVCenter;
    int indent = 0;  // a label's indent moves its text away from the edges it is aligned to
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !l->wordWrap()) {
      text = l->text();
      room = l->contentsRect().width() - 2 * l->margin();
      height = l->contentsRect().height() - 2 * l->margin();
      vertical = l->alignment() & Qt::AlignVertical_Mask;
      indent = l->indent() >= 0 ? l->indent() : l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance('x') / 2 : 0;
      if (l->alignment() & (Qt::AlignLeft | Qt::AlignRight)) room -= indent;
    } else if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty()) {
      text = b->text();
      room = b->width() - 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
    } else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty()) {
      text = g->title();
      room = g->width();
    } else {
      continue;
    }
    const QFontMetrics m(w->font());
    // Line by line: a caption may hold line breaks. Its lines are placed as the
    // alignment places them; the glyphs' ink, not the face's line height, must stay
    // inside the control.
    int widest = 0;
    const QStringList lines = text.split('\n');
    const int block = m.height() * static_cast<int>(lines.size());
    const int top = vertical == Qt::AlignTop      ? indent
                      : vertical == Qt::AlignBottom ? height - block - indent
                                                    : (height - block) / 2;
    int inkTop = height, inkBottom = 0;
    for (int i = 0; i < lines.size(); ++i) {
      widest = std::max(widest, m.horizontalAdvance(lines[i]));
      const QRect ink = m.tightBoundingRect(lines[i]);
      const int baseline = top + i * m.height() + m.ascent();
      inkTop = std::min(inkTop, baseline + ink.top());
      inkBottom = std::max(inkBottom, baseline + ink.bottom() + 1);
    }
    // At 2x the ink's rectangle is rounded out to whole logical pixels: the overshoot of
    // round letters, half a logical pixel, counts as a whole one.
    const int slack = window->devicePixelRatio() > 1 ? 1 : 0;
    // Where the text lies in the parent, to find a control stacked over it.
    const Qt::Alignment horizontal = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->alignment() & Qt::AlignHorizontal_Mask
                                                                : Qt::AlignHCenter;
    const int left = horizontal & Qt::AlignRight ? w->width() - indent - widest
                     : horizontal & Qt::AlignHCenter ? (w->width() - widest) / 2
                                                     : indent;
    const QRect inked = QRect(left, inkTop, widest, inkBottom - inkTop).translated(w->pos());
    QString covered;
    const QObjectList& siblings = w->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
      auto* above = qobject_cast<QWidget*>(siblings[i]);
      // A label without a background of its own hides nothing but its text.
      const bool opaque = above && (!qobject_cast<QLabel*>(above) || above->autoFillBackground());
      if (opaque && above->isVisibleTo(window) && above->geometry().intersects(inked)) covered = above->objectName();
    }
    if (!covered.isEmpty()) {
      found << QStringLiteral("%1/%2 \"%3\": covered by %4").arg(window->objectName(), w->objectName(), text, covered);
    }
    if (widest > room || inkTop < -slack || inkBottom > height + slack) {
      found << QStringLiteral("%1/%2 \"%3\": %4 wide, ink rows %5..%6, in %7x%8")
                   .arg(window->objectName(), w->objectName(), text)
                   .arg(widest)
                   .arg(inkTop)
                   .arg(inkBottom)
                   .arg(room)
                   .arg(height);
    }
  }
  return found;
}

}  // namespace

class LanguageWindowsTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;
  // Message boxes that need scrolling in Japanese, the game as made (the briefing, the
  // credits), by window, box and how many times the window was looked at.
  QSet<QString> scrollsInJapanese_;
  bool japaneseDone_ = false;
  int looks_ = 0;

  // Message boxes whose text needs scrolling where the Japanese one needs none.
  QStringList scrolling(QWidget* window, const QString& language) {
    QStringList found;
    QApplication::processEvents();  // the boxes lay their text out
    for (auto* box : window->findChildren<QPlainTextEdit*>()) {
      if (!box->isVisibleTo(window) || box->verticalScrollBar()->maximum() == 0) continue;
      const QString where = QStringLiteral("%1/%2 #%3").arg(window->objectName(), box->objectName()).arg(looks_);
      if (language == "ja") scrollsInJapanese_ << where;
      else if (!scrollsInJapanese_.contains(where)) found << where + " \"" + box->toPlainText() + "\": needs scrolling";
    }
    return found;
  }

  // Checks a window in the row's language and keeps it in windows.
  void look(QWidget* window, const QString& language, QStringList& japaneseLeft, QStringList& notFitting) {
    QVERIFY(window);
    if (qEnvironmentVariableIsSet("POPURAN_GRAB")) {
      window->grab().save(qEnvironmentVariable("POPURAN_GRAB") + "/" + language + "_" + window->objectName() + ".png");
    }
    if (language == "en") {
      for (const QString& t : textsOf(window))
        if (hasJapanese(t)) japaneseLeft << t;
    }
    notFitting << clipped(window, language == "ja") << scrolling(window, language);
    ++looks_;
  }

 private slots:
  void initTestCase() { QVERIFY(QDir::setCurrent(folder_.path())); }
  void cleanup() {
    closeAllWindows();
    chooseLanguage(kSourceLanguage);
    installCatalogues();
  }

  void mainPath_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("myouji");
    QTest::addColumn<QString>("nama");
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("help");
    QTest::newRow("ja") << "ja" << "愛野" << "ドル子" << "私、今年デビューします 愛野  ドル子 です。"
                        << (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm")
                                ? "はい(&Y)" : "&Yes")
                        << "次へ" << "ポプラン！ ヘルプ";
    QTest::newRow("en") << "en" << "Aino" << "Doruko" << "Hi, I'm Aino  Doruko, making my debut this year."
                        << "&Yes" << "Next" << "Popuran! Help";
  }

  // Guards against a window or text left out of the catalogues, a default name left
  // Japanese, Qt's buttons in another language, and captions clipped by their control.
  void mainPath() {
    QFETCH(QString, language);
    QFETCH(QString, myouji);
    QFETCH(QString, nama);
    QFETCH(QString, greeting);
    QFETCH(QString, yes);
    QFETCH(QString, next);
    QFETCH(QString, help);
    if (language != "ja" && !japaneseDone_) QSKIP("compares its message boxes with the Japanese row's: run that first");
    chooseLanguage(language.toStdString());
    QVERIFY(installCatalogues());
    QStringList japaneseLeft, notFitting;
    looks_ = 0;

    TestRun run;
    run.random = ScriptedRandom{0.0, 0.5, kAlmostOne};       // a new idol
    for (int i = 0; i < 5; ++i) run.random.push(0.5);        // a lesson
    for (int i = 0; i < 10; ++i) run.random.push(i / 10.0);  // the rivals, each slot once
    run.flow.start();
    QPointer<midasi> title = qobject_cast<midasi*>(run.flow.current());
    look(title, language, japaneseLeft, notFitting);
    QString defaults;
    whenModal([&](QWidget* modal) {
      auto* entry = qobject_cast<inputnamae*>(modal);
      QVERIFY(entry);
      look(entry, language, japaneseLeft, notFitting);
      defaults = entry->findChild<QLineEdit*>("MYOUJI")->text() + "|" + entry->findChild<QLineEdit*>("NAMA")->text();
      entry->findChild<QPushButton*>("Command1")->click();
    });
    title->findChild<QPushButton*>("NEW")->click();
    QTRY_COMPARE(mainWindows().size(), 1);
    QCOMPARE(defaults, myouji + "|" + nama);
    hanabo* main = mainWindows().first();
    QVERIFY(main->form().info->toPlainText().startsWith(greeting));
    look(main, language, japaneseLeft, notFitting);
    // F1 opens the help in the same language.
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main, 60000));  // a hang guard only
    QTest::keyClick(main, Qt::Key_F1);
    QVERIFY(main->helpViewer());
    QCOMPARE(main->helpViewer()->help().title, help);
    look(main->helpViewer(), language, japaneseLeft, notFitting);
    main->helpViewer()->close();
    // A message from each kind of command: a change, a shortage, a look at her.
    for (const char* button : {"BKA", "BIME"}) {
      main->findChild<QPushButton*>(button)->click();
      look(main, language, japaneseLeft, notFitting);
    }

    run.flow.openContest();
    QTRY_COMPARE(openWindows<uta>().size(), 1);
    uta* contest = openWindows<uta>().first();
    look(contest, language, japaneseLeft, notFitting);
    // The song's title, then each lyric line and fans' call, tick by tick (the timer fired
    // at once instead of at its deadline; the wait's limit only guards against a hang).
    contest->findChild<QPushButton*>("Command1")->click();
    look(contest, language, japaneseLeft, notFitting);
    for (int k = 1; k < kContestTicks; ++k) {
      QSignalSpy ticked(contest, &uta::ticked);
      contest->findChild<QTimer*>(QStringLiteral("Timer1"))->start(0);
      QVERIFY(ticked.wait(60000));
      look(contest, language, japaneseLeft, notFitting);
    }

    run.session.state.tokuten = 150;  // a score that opens the ending
    QString band, yesText;
    whenModal([&](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        band = box->text();
        yesText = box->button(QMessageBox::Yes)->text();
        box->accept();
      }
    });
    run.flow.openResults();
    QTRY_COMPARE(openWindows<ranku>().size(), 1);
    QCOMPARE(yesText, yes);
    QCOMPARE(hasJapanese(band), language == "ja");
    look(openWindows<ranku>().first(), language, japaneseLeft, notFitting);

    run.flow.openEnding();
    QTRY_COMPARE(openWindows<ending>().size(), 1);
    ending* finale = openWindows<ending>().first();
    QCOMPARE(finale->findChild<QPushButton*>("Command1")->text(), next);
    look(finale, language, japaneseLeft, notFitting);
    for (int page = 1; page <= 2; ++page) {  // the congratulation, then the credits
      finale->findChild<QPushButton*>("Command1")->click();
      look(finale, language, japaneseLeft, notFitting);
    }

    if (language == "ja") japaneseDone_ = true;
    QVERIFY2(japaneseLeft.isEmpty(), qPrintable(japaneseLeft.join('\n')));
    QVERIFY2(notFitting.isEmpty(), qPrintable(notFitting.join('\n')));
  }

  // Guards against a help topic added in one language only: every language's help
  // file has the Japanese one's topics, in the same number.
  void helpFilesHaveEveryTopic() {
    const QDir folder(QCoreApplication::applicationDirPath());
    auto topics = [&](const std::string& name) {
      QFile file(folder.filePath(QString::fromStdString(name)));
      return file.open(QIODevice::ReadOnly) ? parseHelp(QString::fromUtf8(file.readAll())).topics.size() : 0;
    };
    const std::size_t japanese = topics("hanabo.hlp");
    QVERIFY(japanese > 3);
    for (std::string_view code : languages()) {
      setLanguage(code);
      QCOMPARE(topics(helpFileName()), japanese);
    }
    setLanguage(kSourceLanguage);
  }

  // Guards against a save that depends on the language it was made in: an English
  // game's save (its Latin default names) loads in Japanese, and the other way round.
  void saveLoadsInTheOtherLanguage() {
    for (const auto& [made, loaded, namae] :
         {std::tuple{"en", "ja", "Aino  Doruko"}, std::tuple{"ja", "en", "愛野  ドル子"}}) {
      QFile::remove(QStringLiteral("save.dat"));
      chooseLanguage(made);
      QVERIFY(installCatalogues());
      {
        TestRun run;
        run.random = ScriptedRandom{0.0, 0.5, kAlmostOne};
        run.flow.start();
        QPointer<midasi> title = qobject_cast<midasi*>(run.flow.current());
        whenModal([](QWidget* modal) { modal->findChild<QPushButton*>("Command1")->click(); });
        title->findChild<QPushButton*>("NEW")->click();
        QTRY_COMPARE(mainWindows().size(), 1);
        mainWindows().first()->findChild<QPushButton*>("BHOZ")->click();
        QCOMPARE(QFile(QStringLiteral("save.dat")).size(), 1280);
      }
      closeAllWindows();
      chooseLanguage(loaded);
      QVERIFY(installCatalogues());
      TestRun run;
      run.flow.start();
      qobject_cast<midasi*>(run.flow.current())->findChild<QPushButton*>("YOMIKOMI")->click();
      QCOMPARE(mainWindows().size(), 1);
      QCOMPARE(shownOn(*mainWindows().first()).name, std::string(namae));
    }
  }
};

QTEST_MAIN(LanguageWindowsTest)
#include "language_windows_test.moc"
