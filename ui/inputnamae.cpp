// Name entry window.
#include "ui/inputnamae.h"

#include <QKeyEvent>

#include "ui/centre.h"
#include "ui/fonts.h"
#include "core/rules.h"

namespace popuran {

inputnamae::inputnamae(Session& session, Flow& flow, QWidget* parent)
    : QDialog(parent), session_(session), flow_(flow) {
  ui_.setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose);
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
  session_.sound.wavplay(clipFile(Clip::namae));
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
  takeNames(session_.state, ui_.MYOUJI->text().toStdString(), ui_.NAMA->text().toStdString());
  accept();
  flow_.openMain();
}

}  // namespace popuran
