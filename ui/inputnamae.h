// The name entry: surname and given name, confirmed with 決定.
#pragma once

#include <QDialog>
#include <functional>

#include "core/session.h"
#include "ui/ui_inputnamae.h"

namespace popuran {

class inputnamae : public QDialog {
  Q_OBJECT

 public:
  // openContest is handed on to the main window that 決定 opens.
  inputnamae(Session& session, std::function<void()> openContest, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void confirm();

  Ui::inputnamae ui_;
  Session& session_;
  std::function<void()> openContest_;
  bool opened_ = false;
};

}  // namespace popuran
