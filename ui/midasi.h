// The title window: ＮＥＷ leads through the name entry, ＬＯＡＤ reads the save;
// either way the main window follows.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "core/session.h"
#include "ui/flow.h"
#include "ui/ui_midasi.h"

namespace popuran {

class midasi : public QWidget {
  Q_OBJECT

 public:
  midasi(Session& session, Flow& flow, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A new window size: the background at the density that now suits.
  void customEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void newGame();
  void load();
  // Closes the title for good; the next window keeps the run alive.
  void leave();

  Ui::midasi ui_;
  Session& session_;
  Flow& flow_;
  QPixmap background_;
  QPixmap shownBackground_;  // at the screen's scale, made at the first paint there
  bool leaving_ = false;
};

}  // namespace popuran
