// settei: the settings dialog. Window size, the two loudnesses and the mute, and the
// contest's keys, each chosen by pressing it. Nothing changes until OK or Apply.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "core/settings.h"

class QPushButton;

namespace popuran {
class Announcer;
}

namespace Ui {
class settei;
}

namespace popuran {

class settei : public QDialog {
  Q_OBJECT

 public:
  // current: the settings in force; report: what reading the settings file said, or empty.
  explicit settei(const Settings& current, const QString& report = {}, QWidget* parent = nullptr);
  ~settei() override;

  // The settings as the dialog shows them now.
  Settings chosen() const { return chosen_; }
  Ui::settei& form() { return *ui_; }
  // Shows a message in the dialog's message line and has a screen reader say it
  // where the player is.
  void say(const QString& message);

 signals:
  // OK or Apply: the settings to put in force and save.
  void applied(const Settings& settings);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showSettings(const Settings& settings);
  void showKey(KeySlot slot);
  void startCapture(KeySlot slot);
  void endCapture();
  // Takes the key pressed for the slot being chosen; false when it is no key at all
  // (a modifier on its own), so the wait goes on.
  bool takeKey(const QKeyEvent& event);

  std::unique_ptr<Ui::settei> ui_;
  Announcer* announcer_;
  Settings chosen_;
  std::array<QPushButton*, kKeySlotCount> keyButtons_{};
  int capturing_ = -1;  // the slot waiting for its key, or -1
};

}  // namespace popuran
