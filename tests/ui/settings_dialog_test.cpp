// The settings dialog and the way to it: keys chosen by pressing them, clashes
// refused, the reset, OK and Apply; the context menu and Ctrl+, on a game window; the
// settings saved and handed to the sound when applied.
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/ui/window_fixture.h"
#include "contest/ranku.h"
#include "contest/uta.h"
#include "ui/announcer.h"
#include "ui/helpviewer.h"
#include "ui/midasi.h"
#include "ui/settei.h"
#include "ui/settings_host.h"
#include "ui/settings_store.h"
#include "ui/ui_settei.h"

namespace popuran::testing {

namespace {

QPushButton* keyButton(settei& dialog, KeySlot slot) {
  QPushButton* buttons[] = {dialog.form().keyAction1, dialog.form().keyAction2, dialog.form().keyAction3,
                            dialog.form().keyAction4, dialog.form().keyStart};
  return buttons[static_cast<std::size_t>(slot)];
}

// Runs respond on the next popup menu once it is up.
void whenMenu(std::function<void(QMenu*)> respond) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, respond] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && menu->isVisible()) {
      timer->stop();
      timer->deleteLater();
      respond(menu);
    }
  });
  timer->start(5);
}

QStringList actionTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* a : menu->actions()) {
    if (!a->isSeparator()) texts << a->text();
  }
  return texts;
}

}  // namespace

class SettingsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { closeAllWindows(); }

  // A key taken for the wrong button, a clash taken, or a refusal not said.
  void keysAreChosenByPressingThem_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("want");  // the slot's key afterwards
    QTest::addColumn<QString>("says");  // in the message line
    const int a1 = int(KeySlot::Action1);
    const int pad = int(Qt::KeypadModifier);
    QTest::newRow("U") << a1 << int(Qt::Key_U) << 0 << "U" << "「U」にしました";
    QTest::newRow("shifted U is U") << a1 << int(Qt::Key_U) << int(Qt::ShiftModifier) << "U" << "「U」にしました";
    QTest::newRow("keypad 8") << a1 << int(Qt::Key_8) << pad << "Keypad+8" << "「テンキー8」にしました";
    QTest::newRow("left arrow for Start") << int(KeySlot::Start) << int(Qt::Key_Left) << 0 << "Left"
                                          << "開始ボタンのキーを「左矢印」にしました";
    QTest::newRow("W belongs to top right") << a1 << int(Qt::Key_W) << 0 << "Q" << "「W」はすでに右上のボタンのキーです";
    QTest::newRow("keypad 0 belongs to Start") << a1 << int(Qt::Key_0) << pad << "Q" << "開始ボタンのキーです";
    QTest::newRow("Space is the game's") << a1 << int(Qt::Key_Space) << 0 << "Q" << "ゲームの操作に使うため";
    QTest::newRow("Ctrl+U is no key") << a1 << int(Qt::Key_U) << int(Qt::ControlModifier) << "Q" << "ゲームの操作に使うため";
    QTest::newRow("Esc gives up") << a1 << int(Qt::Key_Escape) << 0 << "Q" << "";
  }
  void keysAreChosenByPressingThem() {
    QFETCH(int, slot);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, want);
    QFETCH(QString, says);
    settei dialog(Settings{});
    dialog.show();
    QPushButton* button = keyButton(dialog, static_cast<KeySlot>(slot));
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(dialog.isVisible());  // Esc ended the wait, not the dialog
    QCOMPARE(QString::fromStdString(dialog.chosen().keys[static_cast<std::size_t>(slot)]), want);
    const QString message = dialog.form().message->text();
    if (says.isEmpty()) {
      QVERIFY(message.isEmpty());
    } else {
      QVERIFY2(message.contains(says), qPrintable(message));
      // Said to a screen reader as well.
      QCOMPARE(dialog.findChild<AnnouncedLine*>()->text, message);
    }
    QVERIFY2(button->accessibleName().contains(QString::fromStdString(keyShownName(want.toStdString()))),
             qPrintable(button->accessibleName()));
  }

  // The reset, the sliders, the mute and the size reaching what OK applies, and
  // Cancel applying nothing.
  void okAppliesWhatIsShown() {
    Settings start;
    start.keys[0] = "U";
    settei dialog(start);
    QSignalSpy applied(&dialog, &settei::applied);
    dialog.form().zoom->setCurrentIndex(3);
    dialog.form().voice->setValue(30);
    dialog.form().music->setValue(0);
    dialog.form().mute->setChecked(true);
    QVERIFY(!dialog.form().voice->isEnabled());
    dialog.form().resetKeys->click();
    dialog.form().buttons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(applied.count(), 1);
    const auto got = applied.at(0).at(0).value<Settings>();
    QVERIFY(got.zoom == Zoom::Percent200);
    QCOMPARE(got.voice, 30);
    QCOMPARE(got.music, 0);
    QVERIFY(got.mute);
    QVERIFY(got.keys == defaultContestKeys());

    settei cancelled(start);
    QSignalSpy none(&cancelled, &settei::applied);
    cancelled.form().voice->setValue(10);
    cancelled.form().buttons->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(none.count(), 0);
  }

  // Help that names the old keys, or shows a placeholder instead of a key.
  void theHelpFollowsTheKeys() {
    ContestKeyNames keys = defaultContestKeys();
    keys[static_cast<std::size_t>(KeySlot::Action1)] = "U";
    keys[static_cast<std::size_t>(KeySlot::Start)] = "Keypad+0";
    HelpViewer help(QCoreApplication::applicationDirPath() + QStringLiteral("/hanabo.hlp"), nullptr, keys);
    int keyTopics = 0;
    for (const HelpTopic& topic : help.help().topics) {
      QVERIFY2(!topic.html.contains(QLatin1Char('{')), qPrintable(topic.heading));
      if (!topic.html.contains(QStringLiteral("左上（振り返るポーズ）"))) continue;
      ++keyTopics;
      QVERIFY2(topic.html.contains(QStringLiteral("テンキー7 または U：左上")), qPrintable(topic.html));
      QVERIFY2(topic.html.contains(QStringLiteral("テンキー0：開始")), qPrintable(topic.html));
      QVERIFY2(!topic.html.contains(QStringLiteral("Q：")), qPrintable(topic.html));
    }
    QCOMPARE(keyTopics, 2);  // the keys topic the menu opens, and the contest's
  }

  // The contest ending under the dialog (its 14th tick closes the window the dialog was
  // opened over, and the results open with their message box): nothing goes with it.
  void theContestCanEndUnderTheDialog() {
    QTemporaryDir config;
    TestRun run;
    for (int i = 0; i < 20; ++i) run.random.push(0.05 * i);
    SettingsHost host(run.session, config.path() + QStringLiteral("/popuran.conf"), {}, {});
    run.flow.openContest();
    QPointer<uta> contest = qobject_cast<uta*>(run.flow.current());
    QVERIFY(contest);
    contest->setTickInterval(std::chrono::milliseconds(20));
    contest->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    bool sawResults = false;
    auto* poll = new QTimer;
    connect(poll, &QTimer::timeout, poll, [&, poll] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
      if (!contest && !openWindows<ranku>().isEmpty() && host.dialog()) {
        sawResults = true;
        poll->stop();
        poll->deleteLater();
        host.dialog()->reject();
      }
    });
    poll->start(5);
    host.openDialog(contest);  // returns when the dialog closes
    QVERIFY(sawResults);
    QVERIFY(!host.dialog());
  }

  // Ctrl+, and the context menu (right click, the Menu key, Shift+F10) on a game
  // window; Apply puts the settings in force, hands them to the sound and saves them.
  void theDialogIsReachedFromEveryWindow_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+,") << "ctrl";
    QTest::newRow("right click") << "click";
    QTest::newRow("Menu key") << "menu";
    QTest::newRow("Shift+F10") << "shiftf10";
  }
  void theDialogIsReachedFromEveryWindow() {
    QFETCH(QString, way);
    QTemporaryDir config;
    const QString path = config.path() + QStringLiteral("/popuran/popuran.conf");
    TestRun run;
    std::vector<Settings> sounded;
    const QString report = QStringLiteral("設定ファイルを読めませんでした");
    SettingsHost host(run.session, path, report, [&sounded](const Settings& s) { sounded.push_back(s); });
    QCOMPARE(sounded.size(), std::size_t{1});  // the settings at start
    run.flow.start();
    QWidget* title = run.flow.current();
    QVERIFY(title);
    QVERIFY(QTest::qWaitForWindowExposed(title));
    QWidget* focus = title->focusWidget() ? title->focusWidget() : title;

    bool applied = false;
    QString reportShown;
    QStringList menuTexts;
    whenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<settei*>(modal);
      if (!dialog) return;
      // What reading the file said is in the dialog, and said to a reader.
      reportShown = dialog->form().report->isVisibleTo(dialog) ? dialog->form().report->text() : QString();
      dialog->form().voice->setValue(25);
      dialog->form().buttons->button(QDialogButtonBox::Apply)->click();
      applied = true;
      dialog->form().buttons->button(QDialogButtonBox::Cancel)->click();
    });
    if (way == "ctrl") {
      QTest::keyClick(focus, Qt::Key_Comma, Qt::ControlModifier);
    } else {
      whenMenu([&](QMenu* menu) {
        menuTexts = actionTexts(menu);
        menu->actions().first()->trigger();
        menu->close();
      });
      if (way == "click") {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), title->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(title, &event);
      } else if (way == "menu") {
        QTest::keyClick(focus, Qt::Key_Menu);
      } else {
        QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
      }
      QTRY_VERIFY(!menuTexts.isEmpty());
      QCOMPARE(menuTexts, (QStringList{QStringLiteral("設定(&S)…"), QStringLiteral("キー操作のヘルプ(&K)")}));
    }
    QTRY_VERIFY(applied);
    QCOMPARE(reportShown, report);
    QCOMPARE(run.session.settings.voice, 25);
    QCOMPARE(sounded.back().voice, 25);
    QCOMPARE(loadSettings(path).settings.voice, 25);
  }
};

}  // namespace popuran::testing

QTEST_MAIN(popuran::testing::SettingsDialogTest)
#include "settings_dialog_test.moc"
