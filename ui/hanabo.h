// The main window: the year is played here. It carries out the rules' screen
// operations and turns its buttons into weekly commands, saving and loading.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "ui/helpviewer.h"
#include "core/screen.h"
#include "core/session.h"
#include "ui/flow.h"
#include "ui/ui_hanabo.h"

namespace popuran {

class Announcer;

class hanabo : public QWidget, public Screen {
  Q_OBJECT

 public:
  hanabo(Session& session, Flow& flow, QWidget* parent = nullptr);
  ~hanabo() override;

  // The load step; false when the window closed during it (the contest took over, or
  // the run ended on a failure): it is then not to be shown.
  bool load();

  // Screen
  void showPicture(Sheet sheet, int bangou) override;
  void setMessage(const std::string& text) override;
  void showAttributes(const std::string& sikin, const std::string& miryoku,
                      const std::string& tairyoku, const std::string& kasyouryoku) override;
  void showCalendar(const std::string& month, const std::string& week) override;
  void playVoice(Clip clip) override;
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
  // Says the step's new message and picture to a screen reader, once the step is done.
  void announceStep();
  Ui::hanabo ui_;
  Session& session_;
  Flow& flow_;
  short syuppatu_ = 0;  // -1 once the contest has taken over
  QPointer<HelpViewer> help_;
  Announcer* announcer_;
  bool newMessage_ = false;
  bool newPicture_ = false;
};

}  // namespace popuran
