// The name entry: surname and given name, confirmed with 決定.
#pragma once

#include <QDialog>

#include "core/session.h"
#include "ui/flow.h"
#include "ui/ui_inputnamae.h"

namespace popuran {

class inputnamae : public QDialog {
  Q_OBJECT

 public:
  inputnamae(Session& session, Flow& flow, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void confirm();

  Ui::inputnamae ui_;
  Session& session_;
  Flow& flow_;
  bool opened_ = false;
};

}  // namespace popuran
