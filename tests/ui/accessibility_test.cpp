// What a screen reader gets from every window, read through Qt's accessibility
// interfaces as an AT-SPI bridge would: names, label relations, the picture's
// description and the announcement of a new message.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

#include "contest/ending.h"
#include "contest/ranku.h"
#include "contest/uta.h"
#include "core/contest.h"
#include "core/ending_pages.h"
#include "core/lyrics.h"
#include "core/picture_descriptions.h"
#include "core/ranking.h"
#include "tests/fakes/journal.h"
#include "tests/ui/window_fixture.h"
#include "ui/desktop.h"
#include "ui/helpviewer.h"
#include "ui/inputnamae.h"
#include "ui/midasi.h"
#include "ui/picturewindow.h"
#include "ui/settei.h"
#include <QComboBox>
#include <QSlider>

using namespace popuran;
using namespace popuran::testing;

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The events Qt would hand to the platform's bridge; kept by the update handler.
struct Heard {
  QAccessible::Event type;
  QObject* object;
  QString inserted;
  QString name;         // a notification's name and description as it shows
  QString description;
};
std::vector<Heard>& heard() {
  static std::vector<Heard> events;
  return events;
}
void hear(QAccessibleEvent* event) {
  QString inserted;
  if (event->type() == QAccessible::TextUpdated) inserted = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
  if (event->type() == QAccessible::TextInserted) inserted = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
  // Text controls report line breaks as paragraph separators.
  inserted.replace(QChar::ParagraphSeparator, u'\n');
  QString name, description;
  if (event->type() == QAccessible::ObjectShow) {
    QAccessibleInterface* iface = event->accessibleInterface();
    // In a status bar, so a reader does not say "notification" first.
    QAccessibleInterface* bar = iface ? iface->parent() : nullptr;
    if (iface && iface->role() == QAccessible::Notification && bar && bar->role() == QAccessible::StatusBar) {
      name = iface->text(QAccessible::Name);
      description = iface->text(QAccessible::Description);
    }
  }
  heard().push_back({event->type(), event->object(), inserted, name, description});
}

// What a reader speaks of its own accord: each notification as it shows, as name
// and description.
QStringList announced() {
  QStringList said;
  for (const Heard& h : heard()) {
    if (h.type != QAccessible::ObjectShow || h.name.isEmpty()) continue;
    said << (h.description.isEmpty() ? h.name : h.name + " / " + h.description);
  }
  return said;
}

// Shows window in front, as a window manager does, and lets it settle.
void bringToFront(QWidget* window) {
  window->show();
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  QCoreApplication::processEvents();
}

bool spokenInJapanese(const QString& text) {
  for (QChar c : text) {
    if (c.unicode() >= 0x3000) return true;  // kana, kanji, full-width forms
  }
  return false;
}

// Controls a player can operate: the ones a reader must be able to name.
bool interactive(QAccessibleInterface* iface) {
  const QAccessible::State state = iface->state();
  if (state.invisible || state.offscreen) return false;
  switch (iface->role()) {
    case QAccessible::PushButton:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Graphic:
      return true;
    default:
      return state.focusable;
  }
}

// "object name (role)" of every operable control under window without a Japanese
// name, and the window itself when it has none.
QStringList unnamed(QWidget* window) {
  QStringList missing;
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
  if (!spokenInJapanese(root->text(QAccessible::Name))) missing << window->objectName() + " (window)";
  std::vector<QAccessibleInterface*> todo{root};
  while (!todo.empty()) {
    QAccessibleInterface* iface = todo.back();
    todo.pop_back();
    for (int i = 0; i < iface->childCount(); ++i) {
      QAccessibleInterface* child = iface->child(i);
      if (!child) continue;
      todo.push_back(child);
      if (interactive(child) && !spokenInJapanese(child->text(QAccessible::Name))) {
        const QObject* object = child->object() ? child->object() : iface->object();
        missing << (object ? object->objectName() : QString()) + " (" + QString::number(child->role()) + ")";
      }
    }
  }
  return missing;
}

// The label a reader speaks with field: the object of its label relation.
QString labelOf(QWidget* field) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
  for (const auto& [other, relation] : iface->relations(QAccessible::Label)) return other->object()->objectName();
  return {};
}

// Draws that deal the ten rivals in order.
void dealRivals(ScriptedRandom& random) {
  for (double r : {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95}) random.push(r);
}

QString helpFile() { return QCoreApplication::applicationDirPath() + "/hanabo.hlp"; }

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

  QTemporaryDir folder_;
  QTranslator qtJapanese_;

 private slots:
  void initTestCase() {
    QVERIFY(QDir::setCurrent(folder_.path()));
    // As the program does: Qt's own buttons in Japanese.
    QVERIFY2(loadQtJapanese(qtJapanese_), "qt6-translations-l10n is not installed");
    QCoreApplication::installTranslator(&qtJapanese_);
    QAccessible::installUpdateHandler(hear);
    // What a screen reader's arrival does: without it Qt sends no events at all.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY2(platform, "the platform has no accessibility");
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
  }
  void init() { heard().clear(); }
  void cleanup() { closeAllWindows(); }

  // A window or control that a reader would announce by its role alone ("button",
  // "edit") or by a caption in Latin letters.
  void everyWindowAndControlIsNamed() {
    TestRun run;
    run.session.state = idol(100, 10, 30, 10, 100, 0, 1);
    run.session.state.tokuten = -200;  // the results without their message box
    dealRivals(run.random);
    std::vector<QWidget*> windows{new midasi(run.session, run.flow), new inputnamae(run.session, run.flow),
                                  new hanabo(run.session, run.flow), new uta(run.session, run.flow),
                                  new ranku(run.session, run.flow), new ending(run.session),
                                  new HelpViewer(helpFile()), new settei(Settings{})};
    for (QWidget* window : windows) {
      window->setAttribute(Qt::WA_DeleteOnClose);
      window->show();
      QCOMPARE(unnamed(window).join(","), QString());
    }

    // The results' message box, and Qt's boxes of the failure reporter.
    QStringList boxUnnamed{"not shown"};
    whenModal([&](QWidget* box) {
      boxUnnamed = unnamed(box);
      static_cast<QMessageBox*>(box)->done(QMessageBox::Yes);
    });
    run.session.state.tokuten = 50;
    dealRivals(run.random);
    delete new ranku(run.session, run.flow);
    QCOMPARE(boxUnnamed, QStringList());
  }

  // A field that a reader announces without the words next to it on screen.
  void labelsAreTheFieldsBuddies() {
    TestRun run;
    run.session.state.tokuten = -200;
    dealRivals(run.random);
    auto* entry = new inputnamae(run.session, run.flow);
    auto* results = new ranku(run.session, run.flow);
    auto* settings = new settei(Settings{});
    const std::pair<QWidget*, QString> fields[] = {
        {settings->findChild<QComboBox*>("zoom"), "zoomLabel"},   {settings->findChild<QSlider*>("voice"), "voiceLabel"},
        {settings->findChild<QSlider*>("music"), "musicLabel"},   {settings->findChild<QPushButton*>("keyStart"), "keyStartLabel"},
        {entry->findChild<QLineEdit*>("MYOUJI"), "Label1"},  {entry->findChild<QLineEdit*>("NAMA"), "Label2"},
        {results->findChild<QLineEdit*>("Text1_0"), "Label1"}, {results->findChild<QLineEdit*>("Text1_7"), "Label11"},
        {results->findChild<QLineEdit*>("Text1_9"), "Label10"}, {results->findChild<QTextEdit*>("Text2"), "Label12"},
    };
    for (const auto& [field, label] : fields) {
      QVERIFY(field);
      QCOMPARE(labelOf(field), label);
    }
    delete entry;
    delete results;
    delete settings;
  }

  // A picture that a reader cannot tell apart from an empty frame, that keeps the
  // description of the scene before, or that stops the Tab key.
  void picturesAreDescribedSceneByScene() {
    TestRun run;
    auto* window = new hanabo(run.session, run.flow);
    run.session.state = idol(100, 10, 30, 10, 100, 0, 1);
    useSyntheticSheets(*window);
    QVERIFY(window->load());
    window->show();
    PictureWindow* mado = window->form().MADO;
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(mado);
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->text(QAccessible::Description), q(sheetDescription(Sheet::C2, 4)));
    QVERIFY(!(mado->focusPolicy() & Qt::TabFocus));

    heard().clear();
    for (int i = 0; i < 10; ++i) run.random.push(0.5);
    window->form().BKA->click();  // the lesson: C1 quadrant 3
    QCOMPARE(picture->text(QAccessible::Description), q(sheetDescription(Sheet::C1, 3)));
    const bool toldChange = std::any_of(heard().begin(), heard().end(), [&](const Heard& h) {
      return h.type == QAccessible::DescriptionChanged && h.object == mado;
    });
    QVERIFY(toldChange);

    // The contest's picture: the briefing, then the stage at Start, a pose at a press.
    auto* contest = new uta(run.session, run.flow);
    contest->setTickInterval(std::chrono::hours(1));
    contest->show();
    auto* stage = contest->findChild<PictureWindow*>("MADO");
    QCOMPARE(stage->accessibleDescription(), q(sheetDescription(Sheet::C3, 4)));
    QVERIFY(!(stage->focusPolicy() & Qt::TabFocus));
    contest->findChild<QPushButton*>("Command1")->click();
    QCOMPARE(stage->accessibleDescription(), q(sheetDescription(Sheet::C3, 3)));
    contest->findChild<QPushButton*>("Command4")->click();
    QCOMPARE(stage->accessibleDescription(), q(sheetDescription(Sheet::C4, poseOf(ActionButton::Command4))));

    auto* finale = new ending(run.session);
    QCOMPARE(finale->findChild<PictureWindow*>("Picture1")->accessibleDescription(), q(pictureDescription("ending")));
    delete finale;
    auto* title = new midasi(run.session, run.flow);
    QCOMPARE(title->accessibleDescription(), q(pictureDescription("title")));
    delete title;
  }

  // A new message in a message box that a reader does not speak, or speaks twice.
  void newMessagesAreAnnounced() {
    TestRun run;
    auto* window = new hanabo(run.session, run.flow);
    run.session.state = idol(100, 10, 30, 10, 100, 0, 1);
    useSyntheticSheets(*window);
    QVERIFY(window->load());
    window->show();
    heard().clear();
    window->form().BIME->click();  // looking at her: a message, no week spent
    const QString message = window->form().info->toPlainText();
    QVERIFY(!message.isEmpty());
    // How often the box's new text was announced.
    auto told = [&](QObject* box, const QString& text) {
      return std::count_if(heard().begin(), heard().end(), [&](const Heard& h) {
        const bool insert = h.type == QAccessible::TextUpdated || h.type == QAccessible::TextInserted;
        return insert && h.object == box && h.inserted == text;
      });
    };
    QCOMPARE(told(window->form().info, message), 1);

    auto* contest = new uta(run.session, run.flow);
    contest->setTickInterval(std::chrono::hours(1));
    contest->show();
    heard().clear();
    contest->findChild<QPushButton*>("Command1")->click();
    auto* info = contest->findChild<QPlainTextEdit*>("info");
    QCOMPARE(told(info, info->toPlainText()), 1);

    auto* finale = new ending(run.session);
    finale->show();
    heard().clear();
    finale->findChild<QPushButton*>("Command1")->click();
    auto* page = finale->findChild<QPlainTextEdit*>("info");
    QCOMPARE(told(page, page->toPlainText()), 1);
  }

  // What the game does by itself, unheard because the focus is elsewhere, said twice,
  // said with the focus moved, or said with nobody listening.
  void whatTheGameDoesIsSaidOnce() {
    TestRun run;
    auto* window = new hanabo(run.session, run.flow);
    run.session.state = idol(100, 10, 30, 10, 100, 0, 1);
    run.session.state.sinki = 1;
    useSyntheticSheets(*window);
    QVERIFY(window->load());
    bringToFront(window);
    const QString greeting = window->form().info->toPlainText();
    QCOMPARE(announced(), QStringList{greeting + " / " + q(sheetDescription(Sheet::C2, 4))});

    // A weekly command: its message, then its picture; the focus stays on the button.
    window->form().BKA->setFocus();
    heard().clear();
    for (int i = 0; i < 20; ++i) run.random.push(0.5);
    window->form().BKA->click();  // the lesson: C1 quadrant 3
    QCOMPARE(announced(), QStringList{window->form().info->toPlainText() + " / " + q(sheetDescription(Sheet::C1, 3))});
    QCOMPARE(QApplication::focusWidget(), window->form().BKA);

    // With the focus in the message box, the same: a reader speaks a box's own text
    // changes only as echo of typing.
    window->form().info->setFocus();
    heard().clear();
    window->form().BIME->click();
    QCOMPARE(announced(), QStringList{window->form().info->toPlainText() + " / " + q(sheetDescription(Sheet::C2, 4))});

    // No reader, no notification.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    platform->setActive(false);
    heard().clear();
    window->form().BIME->click();
    platform->setActive(true);
    QCOMPARE(announced(), QStringList());
    window->close();

    // The contest: the briefing as it opens, the host at Start, each tick's lyric then
    // the fans' call in one utterance, none at the 14th, which leaves for the results.
    run.session.state = idol(100, 10, 30, 10, 100, 50, 48);  // too tired to place
    dealRivals(run.random);
    heard().clear();
    auto* contest = new uta(run.session, run.flow);
    bringToFront(contest);
    QTRY_COMPARE(announced(), QStringList{q(briefingText(run.session.state)).replace("\r\n", "\n")});
    QCOMPARE(QApplication::focusWidget(), contest->findChild<QPushButton*>("Command1"));
    heard().clear();
    contest->setTickInterval(std::chrono::milliseconds(5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // Space starts
    QTRY_VERIFY(!openWindows<ranku>().isEmpty());
    const QString nama = q(run.session.state.nama);
    QStringList expected{q(startText(run.session.state)),
                         q(kLyricLines[0]) + " / ファン「アイ・Ｌ・Ｏ・Ｖ・Ｅ " + nama + "」",
                         q(kLyricLines[1]) + " / ファン「がんばれ～ " + nama + "～」"};
    Contest ticks;
    ticks.tick(run.session.state);
    ticks.tick(run.session.state);
    for (int hyousi = 3; hyousi < kContestTicks; ++hyousi) {
      const TickShow show = ticks.tick(run.session.state);
      expected << (show.lyricLine ? q(kLyricLines[static_cast<std::size_t>(*show.lyricLine - 1)]) + " / " : QString()) +
                      q(show.info);
    }
    QCOMPARE(announced().mid(0, expected.size()), expected);
  }

  // Results and ending: what they show as they open, and each page.
  void resultsAndEndingAreSaid() {
    TestRun run;
    run.session.state.tokuten = -150;  // no place, no message box
    dealRivals(run.random);
    auto* results = new ranku(run.session, run.flow);
    heard().clear();
    bringToFront(results);
    QTRY_COMPARE(announced(), QStringList{q(resultsSentence(-150))});
    results->close();

    run.session.state = idol(100, 10, 30, 10, 100, 0, 1);
    auto* finale = new ending(run.session);
    heard().clear();
    bringToFront(finale);
    QTRY_COMPARE(announced(), QStringList{q(endingPage(0, run.session.state)).replace("\r\n", "\n") + " / " +
                                         q(pictureDescription("ending"))});
    auto* next = finale->findChild<QPushButton*>("Command1");
    QCOMPARE(QApplication::focusWidget(), next);
    heard().clear();
    QTest::keyClick(next, Qt::Key_Space);  // Space turns the page
    QCOMPARE(announced(), QStringList{finale->findChild<QPlainTextEdit*>("info")->toPlainText()});
    finale->close();
  }

  // A box where Tab types a tab instead of moving on, or a help the keyboard cannot
  // close or read.
  void theKeyboardIsNeverTrapped() {
    TestRun run;
    run.session.state = idol(100, 10, 30, 10, 100, 0, 48);
    run.session.state.tokuten = -150;
    dealRivals(run.random);
    auto* contest = new uta(run.session, run.flow);
    contest->setTickInterval(std::chrono::hours(1));
    auto* results = new ranku(run.session, run.flow);
    auto* finale = new ending(run.session);
    const std::pair<QWidget*, QWidget*> boxes[] = {
        {contest, contest->findChild<QPlainTextEdit*>("info")},
        {results, results->findChild<QTextEdit*>("Text2")},
        {finale, finale->findChild<QPlainTextEdit*>("info")},
    };
    for (const auto& [window, box] : boxes) {
      bringToFront(window);
      for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        box->setFocus();
        const QString before = box->property("plainText").toString();
        QTest::keyClick(box, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY2(!box->hasFocus(), qPrintable(window->objectName()));
        QCOMPARE(box->property("plainText").toString(), before);
      }
      QVERIFY(!box->property("readOnly").toBool());  // still editable
      window->close();
    }

    auto* help = new HelpViewer(helpFile());
    bringToFront(help);
    QVERIFY(!help->windowTitle().isEmpty());
    auto* text = help->findChild<QTextEdit*>();
    QVERIFY(text->isReadOnly());
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);  // a caret for the arrows
    QCOMPARE(text->accessibleName(), QStringLiteral("ヘルプの本文"));
    QTest::keyClick(help, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    delete help;
  }

  // Qt's own buttons in English in a Japanese game, or a window icon at one size only.
  void qtSpeaksJapaneseAndTheIconHasEverySize() {
    QMessageBox box(QMessageBox::NoIcon, "MsgBox", "x", QMessageBox::Yes | QMessageBox::No);
    QVERIFY2(box.button(QMessageBox::Yes)->text().startsWith("はい"), qPrintable(box.button(QMessageBox::Yes)->text()));
    QVERIFY2(box.button(QMessageBox::No)->text().startsWith("いいえ"), qPrintable(box.button(QMessageBox::No)->text()));

    const QList<QSize> sizes = gameIcon().availableSizes();
    for (int size : {16, 32, 48, 64, 128, 256}) QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
