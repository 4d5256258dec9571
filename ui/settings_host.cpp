// SettingsHost: the run's settings, the dialog and the context menu.
#include "ui/settings_host.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>
#include <cstdio>

#include "ui/centre.h"
#include "ui/helpviewer.h"
#include "ui/settei.h"
#include "ui/settings_store.h"
#include "ui/text.h"
#include "ui/zoom.h"

namespace popuran {

namespace {

// Windows that get the menu: the game's own, not menus, message boxes or the dialog.
bool takesMenu(QWidget* window) {
  return window && window->windowType() != Qt::Popup && !qobject_cast<QMenu*>(window) &&
         !qobject_cast<QMessageBox*>(window) && !qobject_cast<settei*>(window);
}

}  // namespace

SettingsHost::SettingsHost(Session& session, QString path, const QString& report,
                           std::function<void(const Settings&)> applySound)
    : session_(session), path_(std::move(path)), report_(report), applySound_(std::move(applySound)) {
  if (!report_.isEmpty()) std::fprintf(stderr, "popuran: %s\n", report_.toLocal8Bit().constData());
  startZoom(session_.settings.zoom);
  if (applySound_) applySound_(session_.settings);
  qApp->installEventFilter(this);
}

SettingsHost::~SettingsHost() {
  if (qApp) qApp->removeEventFilter(this);
}

QString SettingsHost::apply(const Settings& settings) {
  session_.settings = settings;
  if (applySound_) applySound_(settings);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    QCoreApplication::postEvent(window, new QEvent(settingsChangedEvent()));
  }
  // The dialog is in front: the new size waits until it closes, so it does not
  // change under the player's hands.
  if (!dialog_) changeZoom(settings.zoom);
  const QString failure = saveSettings(path_, settings);
  if (!failure.isEmpty()) std::fprintf(stderr, "popuran: %s\n", failure.toLocal8Bit().constData());
  // A file written whole is a good file: what was wrong with the old one is past.
  if (failure.isEmpty()) report_.clear();
  return failure;
}

void SettingsHost::openDialog(QWidget* window) {
  if (dialog_) {
    dialog_->raise();
    dialog_->activateWindow();
    return;
  }
  // Not the window's child: the window may close under the dialog (the contest's last
  // tick), and must not take the dialog with it. It stays on top of it all the same.
  auto* dialog = new settei(session_.settings, report_);
  dialog->setWindowModality(Qt::ApplicationModal);
  if (window && window->windowHandle()) {
    dialog->winId();
    dialog->windowHandle()->setTransientParent(window->windowHandle());
  }
  dialog_ = dialog;
  connect(dialog, &settei::applied, this, [this, dialog](const Settings& settings) {
    const QString failure = apply(settings);
    dialog->say(failure.isEmpty() ? shownText(settingsAppliedMessage()) : failure);
  });
  connect(dialog, &QDialog::finished, this, [this] { changeZoom(session_.settings.zoom); });
  centreOnScreen(dialog);
  dialog->exec();
}

void SettingsHost::openKeyHelp(QWidget* window) {
  auto* help = new HelpViewer(QString::fromStdString(session_.state.apppath + "hanabo.hlp"), window,
                              session_.settings.keys);
  help->setAttribute(Qt::WA_DeleteOnClose);
  help->showTopicNamed(shownText(kKeyHelpTopic));
  centreOnScreen(help);
  help->show();
  help->raise();
  help->activateWindow();
}

void SettingsHost::showMenu(QWidget* widget, const QPoint& globalPos, bool byKeyboard) {
  QWidget* window = widget->window();
  QMenu* menu = nullptr;
  // Text boxes keep their own menu (copy, select all) with ours below it.
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    menu = line->createStandardContextMenu();
  } else if (auto* text = qobject_cast<QTextEdit*>(widget)) {
    menu = text->createStandardContextMenu(text->viewport()->mapFromGlobal(globalPos));
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
    menu = plain->createStandardContextMenu(plain->viewport()->mapFromGlobal(globalPos));
  }
  if (menu) {
    menu->addSeparator();
  } else {
    menu = new QMenu(window);
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setAccessibleName(shownText(kContextMenuName));
  QPointer<QWidget> target(window);
  QAction* settings = menu->addAction(shownText(kSettingsMenuItem), this, [this, target] {
    if (target) openDialog(target);
  });
  menu->addAction(shownText(kKeyHelpMenuItem), this, [this, target] {
    if (target) openKeyHelp(target);
  });
  // From the keyboard, the menu opens on 設定…, which a reader then says.
  menu->popup(globalPos, byKeyboard ? settings : nullptr);
  if (byKeyboard) menu->setActiveAction(settings);
}

bool SettingsHost::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ContextMenu && event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  if (!takesMenu(widget->window())) return false;
  if (event->type() == QEvent::ContextMenu) {
    // Every widget in line sees the event in turn: the first one takes it.
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    showMenu(widget, menuEvent->globalPos(), menuEvent->reason() == QContextMenuEvent::Keyboard);
    return true;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  const auto mods = key->modifiers() & ~Qt::KeypadModifier;
  if (key->key() == Qt::Key_Comma && mods == Qt::ControlModifier) {
    openDialog(widget->window());
    return true;
  }
  // The Menu key is taken here too, so it works the same on every platform.
  if ((key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier) || (key->key() == Qt::Key_Menu && mods == Qt::NoModifier)) {
    const QPoint at = widget->hasFocus() ? widget->rect().center() : QPoint(8, 8);
    showMenu(widget, widget->mapToGlobal(at), true);
    return true;
  }
  return false;
}

}  // namespace popuran
