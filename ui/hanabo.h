// The main window: the year is played here. It carries out the rules' screen
// operations and turns its buttons into weekly commands, saving and loading.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "ui/helpviewer.h"
#include "core/screen.h"
#include "core/session.h"
#include "ui/ui_hanabo.h"

namespace popuran {

class hanabo : public QWidget, public Screen {
  Q_OBJECT

 public:
  // openContest opens the contest window at the year-end hand-off.
  hanabo(Session& session, std::function<void()> openContest, QWidget* parent = nullptr);
  ~hanabo() override;

  // Creates the window, runs its load step and shows it, unless the load step's
  // calendar refresh handed off to the contest (the window is then already closed).
  // Returns the window while it stays open, else nullptr.
  static hanabo* open(Session& session, std::function<void()> openContest);

  // The load step; false when the window closed during it.
  bool load();

  // Screen
  void showPicture(Sheet sheet, int bangou) override;
  void setMessage(const std::string& text) override;
  void showAttributes(const std::string& sikin, const std::string& miryoku,
                      const std::string& tairyoku, const std::string& kasyouryoku) override;
  void showCalendar(const std::string& month, const std::string& week) override;
  void playVoice(const std::string& clip) override;
  void leaveForContest() override;
  void showName(const std::string& namae) override;

  bool syuppatu() const { return syuppatu_ != 0; }
  HelpViewer* helpViewer() const { return help_; }
  const Ui::hanabo& form() const { return ui_; }

 public slots:
  void openHelp();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void syokika();
  void connectButtons();
  // Runs a step of the rules: an overflow ends the run, a save-file error is told
  // to the player and the game goes on.
  void runRules(const std::function<void()>& step);
  void endAfterOverflow();

  Ui::hanabo ui_;
  Session& session_;
  std::function<void()> openContest_;
  short syuppatu_ = 0;  // -1 once the contest has taken over
  bool ending_ = false;
  QPointer<HelpViewer> help_;
};

}  // namespace popuran
