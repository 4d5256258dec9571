// Title window: background picture, ＮＥＷ and ＬＯＡＤ.
#include "ui/midasi.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPainter>

#include "ui/centre.h"
#include "ui/fonts.h"
#include "ui/hanabo.h"
#include "ui/inputnamae.h"
#include "core/rules.h"
#include "save/savefile.h"

namespace popuran {

midasi::midasi(Session& session, std::function<void()> openContest, QWidget* parent)
    : QWidget(parent), session_(session), openContest_(std::move(openContest)),
      background_(QStringLiteral(":/pictures/title.png")) {
  ui_.setupUi(this);
  // No title bar, no close box, no task-bar button: an undecorated utility window.
  // (A border without a title is not something X11 window managers agree on.)
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  // The title is always followed by another window: closing it must not end the run.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(size());
  applyExactPointSizes(this);
  ui_.lblPlatform->adjustSize();
  ui_.lblVersion->adjustSize();
  connect(ui_.NEW, &QPushButton::clicked, this, &midasi::newGame);
  connect(ui_.YOMIKOMI, &QPushButton::clicked, this, &midasi::load);
  ui_.YOMIKOMI->setFocus();
}

void midasi::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, background_);
}

void midasi::closeEvent(QCloseEvent* event) {
  // Only ＮＥＷ and ＬＯＡＤ leave the title.
  if (leaving_) event->accept();
  else event->ignore();
}

void midasi::showEvent(QShowEvent* event) {
  centreOnScreen(this);
  QWidget::showEvent(event);
}

void midasi::leave() {
  leaving_ = true;
  close();
}

void midasi::newGame() {
  popuran::newGame(session_.state, session_.random);
  leave();
  inputnamae entry(session_, openContest_);
  entry.exec();
}

void midasi::load() {
  try {
    save::readRecords(session_.state);
  } catch (const save::SaveError& error) {
    // Nothing was read: the player stays on the title and may try again.
    QMessageBox::warning(this, QStringLiteral("ポプラン！"), QString::fromUtf8(error.what()));
    return;
  }
  leave();
  hanabo::open(session_, openContest_);
}

}  // namespace popuran
