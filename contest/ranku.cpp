// ranku: fills the ranking, places the idol and hands on to the ending.
#include "contest/ranku.h"

#include "contest/ui_ranku.h"

#include <QMessageBox>

#include "core/ranking.h"
#include "ui/announcer.h"
#include "ui/centre.h"
#include "ui/text.h"

namespace popuran {

ranku::ranku(Session& session, Flow& flow, QWidget* parent)
    : QWidget(parent), session_(session), flow_(flow), ui_(std::make_unique<Ui::ranku>()) {
  ui_->setupUi(this);
  announcer_ = new Announcer(this);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(size());
  centreOnScreen(this);
  connect(ui_->Command1, &QPushButton::clicked, this, &ranku::next);

  const auto rows = shuffleRivals(session_.random);
  for (int i = 0; i < kPlaces; ++i) {
    row(i)->setText(shownText(rows[static_cast<std::size_t>(i)]));
    // A row wider than its box (a wide fallback face) shows its start, not its end.
    row(i)->setCursorPosition(0);
  }
  ui_->Text2->setPlainText(shownText(scoreBoxText(session_.state.tokuten)));
  ui_->Text2->setAlignment(Qt::AlignRight);
  // The box stays editable, but Tab moves on to 次へ.
  ui_->Text2->setTabChangesFocus(true);
  kekka();
  announcer_->sayWhenActive(shownText(resultsSentence(session_.state.tokuten)));
}

QLineEdit* ranku::row(int i) const {
  QLineEdit* const rows[kPlaces] = {ui_->Text1_0, ui_->Text1_1, ui_->Text1_2, ui_->Text1_3, ui_->Text1_4,
                                    ui_->Text1_5, ui_->Text1_6, ui_->Text1_7, ui_->Text1_8, ui_->Text1_9};
  return rows[i];
}

void ranku::kekka() {
  const auto band = placeBand(session_.state.tokuten);
  if (!band) return;
  QLineEdit* place = row(band->row);
  QPalette red = place->palette();
  red.setColor(QPalette::Text, QColor(255, 0, 0));
  place->setPalette(red);
  place->setText(shownText(idolRow(session_.state.namae)));
  place->setCursorPosition(0);
  // Shown alone: the results window appears once it is answered, whatever the answer.
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("MsgBox"), shownText(band->message),
                  QMessageBox::Yes | QMessageBox::No);
  box.setWindowIcon(windowIcon());
  // A reader names the box after the results window rather than its bare caption.
  box.setAccessibleName(windowTitle());
  box.exec();
}

void ranku::next() {
  if (opensEnding(session_.state.tokuten)) flow_.openEnding();
  close();
}

ranku::~ranku() = default;

}  // namespace popuran
