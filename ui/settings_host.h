// The settings for the whole run: read at start, put in force, changed through the
// settings dialog, saved when it applies. It also gives every window its context menu
// (right click, the Menu key, Shift+F10: 設定… and the help on keys) and Ctrl+, for
// the dialog, without the windows' own code: it watches the application's events.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "core/session.h"
#include "ui/settei.h"
#include "ui/settings_changed.h"

class QMenu;
class QWidget;

namespace popuran {

class SettingsHost : public QObject {
  Q_OBJECT

 public:
  // Puts settings in force: session.settings, the zoom (call before the first
  // window), and applySound, which gets the settings now and at every change. path
  // is the settings file; report what reading it said, told once (on standard error
  // now, and in the dialog).
  SettingsHost(Session& session, QString path, const QString& report,
               std::function<void(const Settings&)> applySound);
  ~SettingsHost() override;

  // The settings dialog, modal over window; one at a time.
  void openDialog(QWidget* window);
  // The help, at its topic on keys, beside window.
  void openKeyHelp(QWidget* window);
  // Puts settings in force and saves them; returns what the player is told when
  // they could not be saved (they are in force all the same), or empty.
  QString apply(const Settings& settings);

  // The dialog when open, for tests.
  settei* dialog() const { return dialog_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showMenu(QWidget* widget, const QPoint& globalPos, bool byKeyboard);

  Session& session_;
  const QString path_;
  QString report_;
  std::function<void(const Settings&)> applySound_;
  QPointer<settei> dialog_;
};

}  // namespace popuran
