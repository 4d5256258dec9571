// Name entry window.
#include "ui/inputnamae.h"

#include <QKeyEvent>

#include "ui/centre.h"
#include "ui/fonts.h"
#include "ui/hanabo.h"

namespace popuran {

inputnamae::inputnamae(Session& session, std::function<void()> openContest, QWidget* parent)
    : QDialog(parent), session_(session), openContest_(std::move(openContest)) {
  ui_.setupUi(this);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  applyExactPointSizes(this);
  ui_.Label1->adjustSize();
  ui_.Label2->adjustSize();
  connect(ui_.Command1, &QPushButton::clicked, this, &inputnamae::confirm);
  ui_.MYOUJI->setFocus();
}

void inputnamae::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (opened_) return;
  opened_ = true;
  centreOnScreen(this);
  session_.sound.wavplay("namae.wav");
}

void inputnamae::keyPressEvent(QKeyEvent* event) {
  // 決定 is no default button: Enter in a name box does not confirm, Escape does not
  // close; Enter on the focused 決定 presses it.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (focusWidget() == ui_.Command1) ui_.Command1->click();
      event->accept();
      return;
    case Qt::Key_Escape:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void inputnamae::confirm() {
  Module1& s = session_.state;
  s.nama = ui_.NAMA->text().toStdString();
  s.myouji = ui_.MYOUJI->text().toStdString();
  s.namae = s.myouji + "  " + s.nama;
  // The main window opens next: this close must not end the run.
  setAttribute(Qt::WA_QuitOnClose, false);
  accept();
  s.sinki = true;
  hanabo::open(session_, openContest_);
}

}  // namespace popuran
